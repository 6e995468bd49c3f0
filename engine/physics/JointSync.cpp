// Joints take hold once both their bodies are in the world, at the rest pose the two had when
// the joint first took hold; a rebuilt body makes its joints take hold again at that rest pose.
#include <string>

#include "GameObject.h"
#include "log/Log.h"
#include "physics/BulletMath.h"
#include "physics/WorldImpl.h"

namespace engine {

using bullet::BodyRecord;
using bullet::JointRecord;

namespace {

// A joint that fails this loses its constraint but keeps its rest pose, so enabling it again pulls
// the bodies back to that pose.
bool IsLive(const Joint& joint) {
    return !detail::IsDestroyed(joint) && joint.enabled && joint.gameObject().activeInHierarchy();
}

btTransform ObjectPose(const GameObject& object) {
    return bullet::Pose(object.transform().position(), object.transform().rotation());
}

// Vectors up to about 1e-6 long count as zero and give the fallback, which must already be a unit
// vector.
btVector3 UnitOr(const Vec3& v, const btVector3& fallback) {
    const btVector3 b = bullet::ToBt(v);
    return b.length2() > 1e-12f ? b.normalized() : fallback;
}

// A unit vector at right angles to `axis`, as close to `hint` as it can be.
btVector3 Perpendicular(const btVector3& axis, const btVector3& hint) {
    // Removes the part of the hint that runs along the axis: axis (1, 0, 0) and hint (1, 1, 0)
    // give (0, 1, 0). A hint nearly parallel to the axis leaves nothing to normalise, so Bullet
    // picks a perpendicular.
    const btVector3 p = hint - axis * axis.dot(hint);
    if (p.length2() > 1e-8f) return p.normalized();
    btVector3 any, other;
    btPlaneSpace1(axis, any, other);
    return any;
}

// btMatrix3x3 takes its elements row by row, hence the interleaved order.
btMatrix3x3 FromColumns(const btVector3& x, const btVector3& y, const btVector3& z) {
    return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

// Holds what the rest pose depends on; a change in it makes SyncJoints take a new one. Limits are
// left out, since they can change without moving the rest pose. Id 0 stands for no connected body.
bullet::JointFrameKey KeyOf(const Joint& joint, const BodyRecord* connected) {
    bullet::JointFrameKey key;
    key.anchor = joint.anchor;
    key.connectedId = connected ? connected->id : 0;
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        key.axis = hinge->axis;
    } else if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        key.axis = cone->twistAxis;
        key.secondAxis = cone->swingAxis;
    }
    return key;
}

// The joint's frame in its own object: at the anchor, with the axes Bullet's joints use (a
// hinge turns about z; a cone twists about x and swings about y and z).
btTransform FrameInOwnObject(const Joint& joint, const bullet::JointFrameKey& key) {
    // Poses here carry no scale, so the anchor is scaled by hand.
    const btVector3 origin = bullet::ToBt(key.anchor * joint.transform().lossyScale());
    if (dynamic_cast<const HingeJoint*>(&joint)) {
        const btVector3 z = UnitOr(key.axis, btVector3(1, 0, 0));
        // For axis (1, 0, 0) this gives x = (0, 1, 0) and y = z × x = (0, 0, 1), a right-handed
        // frame with z on the hinge axis.
        const btVector3 x = Perpendicular(z, btVector3(0, 1, 0));
        return btTransform(FromColumns(x, z.cross(x), z), origin);
    }
    const btVector3 x = UnitOr(key.axis, btVector3(1, 0, 0));
    const btVector3 y = Perpendicular(x, bullet::ToBt(key.secondAxis));
    return btTransform(FromColumns(x, y, x.cross(y)), origin);
}

BodyRecord* Simulated(BodyRecord* body) {
    return body && body->live && body->inWorld ? body : nullptr;
}

}  // namespace

// Decides for each joint whether it can hold, fixes its rest pose if needed, and creates its
// constraint when there is none. Repeated calls with nothing changed leave constraints as they
// are.
void PhysicsWorld3D::Impl::SyncJoints() {
    for (auto& record : joints) {
        JointRecord& j = *record;
        const Joint& joint = *j.component;
        if (!IsLive(joint)) {
            ReleaseConstraint(j);
            continue;
        }
        const auto ownFound = bodyByObject.find(&joint.gameObject());
        BodyRecord* own = ownFound != bodyByObject.end() ? Simulated(ownFound->second) : nullptr;
        // Logged once per joint. A body that exists but is not simulated yet is no error: the
        // joint just waits for it.
        if (ownFound == bodyByObject.end() && !j.reported) {
            Log::Error("joint on " + joint.gameObject().name +
                       " holds nothing: it needs a Rigidbody on its object");
            j.reported = true;
        }
        BodyRecord* connected = nullptr;
        if (const Rigidbody* other = joint.connectedBody.get()) {
            const auto found = bodyByObject.find(&other->gameObject());
            connected = found != bodyByObject.end() ? Simulated(found->second) : nullptr;
            if (!connected) own = nullptr;  // waits until the other body is in the world
        } else if (j.hasRest && j.restKey.connectedId != 0) {
            own = nullptr;  // the connected body is gone: the joint lets go
        }
        // A joint whose two ends are the same body has nothing to hold either.
        if (!own || own == connected) {
            ReleaseConstraint(j);
            continue;
        }
        const bullet::JointFrameKey key = KeyOf(joint, connected);
        if (!j.hasRest || !(key == j.restKey)) {
            ReleaseConstraint(j);
            j.restInOwn = FrameInOwnObject(joint, key);
            const btTransform inWorld = ObjectPose(joint.gameObject()) * j.restInOwn;
            // The same world frame is stored from both sides. With no rotation and unit scale, an
            // object at x = 3 with its anchor at 1 puts the joint at 4; a connected object at 10
            // sees it at -6. Without a connected body the world frame itself is kept.
            j.restInConnected =
                connected ? ObjectPose(connected->component->gameObject()).inverse() * inWorld
                          : inWorld;
            j.restKey = key;
            j.hasRest = true;
        }
        // RebuildBody keeps the same body but may change its principal frame, which pointers alone
        // would not show, so generations are compared as well. enableCollision is included because
        // Bullet takes it only when the constraint is added.
        const bool stale = j.own != own || j.connected != connected ||
                           j.ownGeneration != own->generation ||
                           (connected && j.connectedGeneration != connected->generation) ||
                           j.collisionEnabled != joint.enableCollision;
        if (j.constraint && stale) ReleaseConstraint(j);
        if (!j.constraint) {
            // Bullet's first body is the connected one, so angles read as this body's turn.
            btRigidBody& first = connected ? *connected->body : btTypedConstraint::getFixedBody();
            const btTransform inFirst =
                connected ? connected->principal.inverse() * j.restInConnected : j.restInConnected;
            // Rest frames are in object space, while Bullet wants them relative to the centre of
            // mass, so the inverse of principal converts them.
            const btTransform inOwn = own->principal.inverse() * j.restInOwn;
            if (dynamic_cast<const HingeJoint*>(&joint)) {
                j.constraint =
                    std::make_unique<btHingeConstraint>(first, *own->body, inFirst, inOwn, true);
            } else {
                j.constraint =
                    std::make_unique<btConeTwistConstraint>(first, *own->body, inFirst, inOwn);
            }
            // The second argument switches off collisions between the two linked bodies; it stays
            // false when the joint holds to the world.
            dynamics.addConstraint(j.constraint.get(), connected && !joint.enableCollision);
            j.own = own;
            j.connected = connected;
            j.ownGeneration = own->generation;
            j.connectedGeneration = connected ? connected->generation : 0;
            j.collisionEnabled = joint.enableCollision;
            // A new constraint starts with Bullet's own limits, so ApplyLimits must not skip it.
            j.limitsApplied = false;
        }
        ApplyLimits(j);
    }
}

// Runs on each sync for a joint that holds, but touches Bullet only when the numbers changed.
// Needs an existing constraint of the kind that matches the component.
void PhysicsWorld3D::Impl::ApplyLimits(JointRecord& j) {
    const Joint& joint = *j.component;
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        // Packs both limits and the switch for one comparison: -45 to 90 degrees in use becomes
        // (-45, 90, 1).
        const Vec3 limits(hinge->lowerLimit, hinge->upperLimit, hinge->useLimits ? 1.0f : 0.0f);
        if (j.limitsApplied && limits == j.appliedLimits) return;
        auto& constraint = static_cast<btHingeConstraint&>(*j.constraint);
        if (hinge->useLimits) {
            constraint.setLimit(glm::radians(hinge->lowerLimit), glm::radians(hinge->upperLimit));
        } else {
            constraint.setLimit(1.0f, -1.0f);  // a lower limit above the upper one frees it
        }
        j.appliedLimits = limits;
    } else if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        const Vec3 limits(cone->swingLimit1, cone->swingLimit2, cone->twistLimit);
        if (j.limitsApplied && limits == j.appliedLimits) return;
        // Bullet's first swing turns about the frame's z axis, its second about y.
        static_cast<btConeTwistConstraint&>(*j.constraint)
            .setLimit(glm::radians(cone->swingLimit2), glm::radians(cone->swingLimit1),
                      glm::radians(cone->twistLimit));
        j.appliedLimits = limits;
    }
    j.limitsApplied = true;
}

// The world keeps a plain pointer, so the constraint is removed there before it is freed. The rest
// pose stays in the record for the next time.
void PhysicsWorld3D::Impl::ReleaseConstraint(JointRecord& j) {
    if (!j.constraint) return;
    dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
}

// Checks both ends, as the body may be the joint's own or the connected one. SyncJoints makes the
// constraints again once the body is back.
void PhysicsWorld3D::Impl::ReleaseConstraintsOf(const BodyRecord& b) {
    for (auto& j : joints)
        if (j->own == &b || j->connected == &b) ReleaseConstraint(*j);
}

// Bullet's radians become degrees. A hinge without a constraint keeps the angle it last had, and
// cone joints are passed over.
void PhysicsWorld3D::Impl::ReadJointAngles() {
    for (auto& j : joints) {
        if (!j->constraint) continue;
        if (auto* hinge = dynamic_cast<HingeJoint*>(j->component)) {
            auto& constraint = static_cast<btHingeConstraint&>(*j->constraint);
            detail::JointAccess::SetAngle(*hinge, glm::degrees(constraint.getHingeAngle()));
        }
    }
}

}  // namespace engine
