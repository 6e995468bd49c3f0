#include "controls/CameraShake.h"

#include <algorithm>

#include "GameObject.h"
#include "World.h"

namespace engine {

void CameraShake::Shake(float duration, float amount) {
    duration_ = std::max(0.0f, duration);
    amount_ = std::max(0.0f, amount);
    remaining_ = duration_;
}

void CameraShake::Awake() {
    World& world = gameObject().world();
    frameEnd_ = world.AddFrameEndHook([this] { PutOn(); });
    frameStart_ = world.AddFrameStartHook([this] { TakeOff(); });
}

void CameraShake::OnDestroy() {
    TakeOff();
    frameStart_.Remove();
    frameEnd_.Remove();
}

void CameraShake::PutOn() {
    if (remaining_ <= 0.0f) return;
    const float dt = gameObject().world().time().deltaTime();
    if (!IsActiveAndEnabled()) {
        remaining_ = std::max(0.0f, remaining_ - dt);
        return;
    }
    // A random direction each frame, its size falling off with the time left.
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    Vec3 direction(spread(random_), spread(random_), spread(random_));
    if (glm::length(direction) > 1e-4f) direction = glm::normalize(direction);
    offset_ = direction * amount_ * (duration_ > 0.0f ? remaining_ / duration_ : 0.0f);
    remaining_ = std::max(0.0f, remaining_ - dt);
    Transform& t = transform();
    restPosition_ = t.localPosition;
    t.localPosition = restPosition_ + offset_;
    applied_ = true;
}

void CameraShake::TakeOff() {
    if (!applied_) return;
    applied_ = false;
    Transform& t = transform();
    // Code that placed the camera between frames keeps its place; otherwise the camera goes
    // back to the very position it had, not to a sum that rounds differently.
    if (t.localPosition == restPosition_ + offset_) t.localPosition = restPosition_;
}

}  // namespace engine
