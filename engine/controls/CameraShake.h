#pragma once
// Shakes its object (a camera) for a while: Shake(duration, amount) moves it about its place
// by up to `amount` units, less and less until `duration` seconds have passed. The shake is
// put on only for drawing, after the frame, and taken off before the next one, so game code
// always sees the camera where it really is, and when the shake is over it stands exactly
// there.
#include <random>

#include "Component.h"
#include "Hooks.h"
#include "Math.h"

namespace engine {

class CameraShake : public Component {
  public:
    /// Starts a shake; a new one replaces what is left of the last.
    void Shake(float duration, float amount);
    bool shaking() const { return remaining_ > 0.0f; }
    /// The offset drawn in the last frame (zero when none).
    Vec3 drawnOffset() const { return applied_ ? offset_ : Vec3(0.0f); }

    void Awake() override;
    void OnDestroy() override;

  private:
    void PutOn();
    void TakeOff();

    HookToken frameStart_;
    HookToken frameEnd_;
    float duration_ = 0.0f;
    float amount_ = 0.0f;
    float remaining_ = 0.0f;
    bool applied_ = false;
    Vec3 restPosition_{0.0f};
    Vec3 offset_{0.0f};
    std::minstd_rand random_{20240917u};
};

}  // namespace engine
