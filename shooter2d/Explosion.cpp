#include "shooter2d/Explosion.h"

#include "GameObject.h"
#include "Time.h"
#include "World.h"
#include "audio/AudioSource.h"

namespace Shooter2D {

void Explosion::Awake() {
    timeLife_ = 0.0f;
    if (!sound) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
    source->PlayOneShot(sound);
}

void Explosion::Update() {
    timeLife_ += engine::Time::deltaTime();
    if (timeLife_ >= maxLifeTime) gameObject().world().Destroy(gameObject());
}

}  // namespace Shooter2D
