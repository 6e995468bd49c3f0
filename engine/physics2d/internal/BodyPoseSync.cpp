// Between a body and its object's transform: the transform gives the body's starting pose and
// every pose code sets on it; the body gives the transform its pose after each step.
#include <cmath>
#include <string>

#include "GameObject.h"
#include "log/Log.h"
#include "physics2d/internal/Box2DWorld.h"
#include "physics2d/internal/PlanarPose.h"

namespace engine::detail {
namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

void ReportNotFinite(const GameObject& object, const Vec3& position) {
    Log::Error(object.name + ": its pose (" + std::to_string(position.x) + ", " +
               std::to_string(position.y) + ", " + std::to_string(position.z) +
               ") or rotation is not finite; its 2D body stays where it was");
}

}  // namespace

void Box2DWorld::CreateBody(BodyPose& pose, GameObject& object, b2BodyType type) {
    const Transform& transform = object.transform();
    Vec3 position = transform.position();
    Quat rotation = transform.rotation();
    if (!Finite(position) || !Finite(rotation)) {
        ReportNotFinite(object, position);
        position = Vec3(0.0f);
        rotation = IdentityRotation();
    }
    pose.object = &object;
    pose.angle = PlanarAngle(rotation);
    pose.facing = FacingOf(rotation, pose.angle);
    pose.position = {position.x, position.y};
    pose.seenPosition = transform.position();
    pose.seenRotation = transform.rotation();
    b2BodyDef def;
    def.type = type;
    def.position = pose.position;
    def.angle = pose.angle;
    pose.body = physics_.CreateBody(&def);
}

bool Box2DWorld::ReadTransform(BodyPose& pose) {
    const Transform& transform = pose.object->transform();
    const Vec3 position = transform.position();
    const Quat rotation = transform.rotation();
    if (position == pose.seenPosition && rotation == pose.seenRotation) return false;
    const bool turned = rotation != pose.seenRotation;
    pose.seenPosition = position;
    pose.seenRotation = rotation;
    if (!Finite(position) || !Finite(rotation)) {
        ReportNotFinite(*pose.object, position);
        return false;
    }
    if (turned) {
        pose.angle = PlanarAngle(rotation);
        pose.facing = FacingOf(rotation, pose.angle);
    }
    const b2Vec2 planar{position.x, position.y};
    if (planar == pose.position && pose.angle == pose.body->GetAngle()) return false;
    // A teleport keeps the body's velocity, and wakes it so that it falls from its new place.
    pose.position = planar;
    pose.body->SetTransform(planar, pose.angle);
    pose.body->SetAwake(true);
    return true;
}

void Box2DWorld::WriteTransform(BodyPose& pose) {
    const b2Vec2 position = pose.body->GetPosition();
    const float angle = pose.body->GetAngle();
    if (position == pose.position && angle == pose.angle) return;
    Transform& transform = pose.object->transform();
    if (!(position == pose.position)) {
        const float depth = transform.position().z;  // 2D leaves the depth alone
        transform.SetPosition(Vec3(position.x, position.y, depth));
    }
    // Only the planar angle changes: a character facing left stays facing left.
    if (angle != pose.angle) transform.SetRotation(AboutZ(angle) * pose.facing);
    pose.position = position;
    pose.angle = angle;
    pose.seenPosition = transform.position();
    pose.seenRotation = transform.rotation();
}

}  // namespace engine::detail
