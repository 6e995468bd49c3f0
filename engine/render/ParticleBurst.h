#pragma once

#include <cstdint>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace engine {

// A burst of round particles thrown out from the object's position (hit sparks, dust).
// Simulated in Update, so a burst plays the same with or without a window.
class ParticleBurst : public Component {
  public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
    };

    int count = 24;
    float lifetime = 0.6f;  // seconds
    float speed = 3.0f;     // world units per second at the start
    float startSize = 0.15f;
    float endSize = 0.02f;
    Color startColor{1.0f, 0.85f, 0.3f, 1.0f};
    Color endColor{1.0f, 0.3f, 0.1f, 0.0f};
    Vec3 gravity{0.0f, -4.0f, 0.0f};
    bool playOnAwake = false;

    void Awake() override;
    void Update() override;

    // Starts a new burst at the object's current position; particles still flying keep going.
    void Play();
    void Stop() { particles_.clear(); }
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Size and colour of a particle for its age.
    float SizeAt(float age) const;
    Color ColorAt(float age) const;

  private:
    float NextRandom();  // -1..1

    std::vector<Particle> particles_;
    std::uint32_t randomState_ = 0x9E3779B9u;
};

}  // namespace engine
