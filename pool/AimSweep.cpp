#include "pool/AimSweep.h"

#include <cmath>

#include "physics/LayerMask.h"
#include "physics/PhysicsWorld3D.h"
#include "pool/TableGeometry.h"

namespace Pool {

std::optional<AimHit> SweepAim(engine::PhysicsWorld3D& physics, const engine::Vec3& cueBall,
                               const engine::Vec3& direction, float radius) {
    const float length = glm::length(direction);
    if (!std::isfinite(length) || length < 1e-6f || !(radius > 0.0f)) return std::nullopt;
    const engine::Vec3 unit = direction / length;
    engine::RaycastHit hit;
    if (!physics.SphereCast(cueBall, radius, unit, engine::Physics::kInfinity,
                            1 << Table::kObstacleLayer, engine::QueryTriggerInteraction::Ignore,
                            &hit))
        return std::nullopt;
    return AimHit{cueBall + unit * hit.distance, hit.point, hit.distance, hit.gameObject};
}

}  // namespace Pool
