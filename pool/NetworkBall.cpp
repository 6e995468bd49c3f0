#include "pool/NetworkBall.h"

#include <cmath>

#include "GameObject.h"
#include "World.h"
#include "physics/PhysicsWorld3D.h"
#include "pool/TableBalls.h"
#include "pool/TableGeometry.h"

namespace Pool {

bool NormalisedRotation(const engine::Quat& rotation, engine::Quat& out) {
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y +
                                   rotation.z * rotation.z + rotation.w * rotation.w);
    if (!std::isfinite(length) || length < 1e-6f) return false;
    out = rotation / length;
    return true;
}

bool NetworkBall::UpdatePosAndRot(const engine::Vec3& position, const engine::Quat& rotation) {
    engine::Quat unit;
    if (!std::isfinite(position.x) || !std::isfinite(position.z) ||
        !NormalisedRotation(rotation, unit))
        return false;
    transform().SetPosition({position.x, transform().position().y, position.z});
    transform().SetRotation(unit);
    return true;
}

void NetworkBall::OnTriggerExit(engine::GameObject& other) {
    if (id != 0 || other.tag != Table::kBallTag) return;
    const TableBalls* table = gameObject().world().services().Find<TableBalls>();
    if (!table || !table->impact) return;
    const auto* physics = gameObject().world().services().Find<engine::PhysicsWorld3D>();
    const long long step = physics ? physics->stepCount() : -1;
    if (&other == lastLeaving_ && step == lastLeavingStep_) return;
    lastLeaving_ = &other;
    lastLeavingStep_ = step;
    BallImpact touch;
    touch.kind = BallImpact::Kind::Ball;
    if (const auto* ball = other.GetComponent<NetworkBall>()) touch.other = ball->id;
    touch.point = transform().position();
    table->impact(touch);
}

}  // namespace Pool
