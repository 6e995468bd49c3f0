#pragma once
// The bullet (a gravity-free body with a circle sensor, BulletController and a glowing head
// with a tracer that lengthens with its speed) and the burst it ends in (Explosion, sparks
// and a thud).
#include <memory>

#include "Template.h"
#include "audio/AudioClip.h"

namespace Shooter2D {

inline constexpr float kBulletRadius = 0.1f;
inline constexpr float kExplosionSeconds = 0.5f;

engine::Template BulletTemplate();
engine::Template ExplosionTemplate();

/// The shot and the explosion, made once.
const std::shared_ptr<const engine::AudioClip>& ShotClip();
const std::shared_ptr<const engine::AudioClip>& ExplosionClip();

}  // namespace Shooter2D
