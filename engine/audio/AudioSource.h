#pragma once
// Plays clips on its scene object and tells whether it is playing.
#include <memory>

#include "Component.h"
#include "audio/AudioClip.h"

namespace engine {

class World;

class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;

    /// Plays the source's clip once.
    void Play();
    /// Plays a clip once on this source.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop() { playingUntil_ = 0.0; }
    /// True while the last clip started here is still sounding.
    bool isPlaying() const;

  private:
    World& world() const;
    double playingUntil_ = 0.0;  // real seconds of its world
};

}  // namespace engine
