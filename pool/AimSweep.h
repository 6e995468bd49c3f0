#pragma once
// Where a struck cue ball first meets a ball or a cushion: a ball-sized sphere swept from the
// cue ball along the strike, against the obstacle layer only. The aim circle goes there.
#include <optional>

#include "Math.h"

namespace engine {
class GameObject;
class PhysicsWorld3D;
}  // namespace engine

namespace Pool {

struct AimHit {
    /// The cue ball's centre when it first touches: the aim circle's centre.
    engine::Vec3 centre{0.0f};
    /// Where the two surfaces touch.
    engine::Vec3 point{0.0f};
    float distance = 0.0f;
    engine::GameObject* object = nullptr;  // valid until the end of the frame
};

/// Sweeps from `cueBall` along `direction` (need not be unit length) a sphere of `radius`;
/// nothing when the direction has no length or nothing lies on the way.
std::optional<AimHit> SweepAim(engine::PhysicsWorld3D& physics, const engine::Vec3& cueBall,
                               const engine::Vec3& direction, float radius);

}  // namespace Pool
