#pragma once
// The short burst where a bullet ended: it sounds once and removes itself after `maxLifeTime`
// seconds.
#include <memory>

#include "Component.h"
#include "audio/AudioClip.h"

namespace Shooter2D {

class Explosion : public engine::Component {
  public:
    float maxLifeTime = 0.5f;
    std::shared_ptr<const engine::AudioClip> sound;

    void Awake() override;
    void Update() override;
    float timeLife() const { return timeLife_; }

  private:
    float timeLife_ = 0.0f;
};

}  // namespace Shooter2D
