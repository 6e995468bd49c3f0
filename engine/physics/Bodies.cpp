// Building a Rigidbody's Bullet body from its colliders, applying its settings and what code
// asked of it, and writing the step's result back to its object.
#include <algorithm>
#include <cmath>
#include <string>

#include "GameObject.h"
#include "log/Log.h"
#include "physics/BulletMath.h"
#include "physics/Shapes.h"
#include "physics/WorldImpl.h"

namespace engine {

using bullet::BodyRecord;
using bullet::ColliderRecord;

namespace {

// A mass the body can still be pushed with when code gave none.
constexpr float kLightestMass = 1e-3f;
// Of a continuous body's inner radius, what its sweep uses.
constexpr float kSweptRadiusShare = 0.95f;

// A root object gives 0, its child 1; WriteBack sorts by this number.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) ++depth;
    return depth;
}

// Bullet damps by (1 - d)^seconds each step; drag means "lose drag × step of the velocity".
float DampingFor(float drag, float stepSeconds) {
    // With drag 2 and a step of 0.02 s, kept is 0.96 and the result is 1 - 0.96^50, about 0.87.
    // Bullet then raises 0.13 to the power 0.02 and gets the 0.96 back.
    if (drag <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
    const float kept = 1.0f - drag * stepSeconds;
    // Drag × step of 1 or more takes the whole velocity in one step; returning here also keeps a
    // negative base out of pow.
    if (kept <= 0.0f) return 1.0f;
    return 1.0f - std::pow(kept, 1.0f / stepSeconds);
}

// Gives 1 for a free axis and 0 for a frozen one, to multiply velocities by. With only
// FreezePositionY set, the linear factor is (1, 0, 1) and the angular one (1, 1, 1).
btVector3 FreeAxes(RigidbodyConstraints constraints, bool rotation) {
    using C = RigidbodyConstraints;
    const auto free = [&](C position, C turn) {
        return IsFrozen(constraints, rotation ? turn : position) ? 0.0f : 1.0f;
    };
    return {free(C::FreezePositionX, C::FreezeRotationX),
            free(C::FreezePositionY, C::FreezeRotationY),
            free(C::FreezePositionZ, C::FreezeRotationZ)};
}

}  // namespace

// Takes the body out of the world but keeps the btRigidBody for the next build. Constraints go
// first, because they refer to the body while it is simulated.
void PhysicsWorld3D::Impl::DetachBody(BodyRecord& b) {
    if (b.inWorld) {
        ReleaseConstraintsOf(b);
        dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
        writeOrderStale = true;
    }
    // The old shape may be the compound freed on the next line, so the body is pointed at the
    // lasting empty shape before that.
    if (b.body) b.body->setCollisionShape(&emptyShape);
    b.compound.reset();
    b.solids.clear();
    b.needsRebuild = true;
}

// Works in a fixed order: detach, gather the solid colliders, choose shape and mass frame, set the
// pose and flags, apply settings, restore velocities, and only then join the world. Bullet reads
// the mass, shape and flags as the body joins.
void PhysicsWorld3D::Impl::RebuildBody(BodyRecord& b) {
    DetachBody(b);
    for (auto& c : colliders)
        if (c->IsSolidOf(&b)) b.solids.push_back(c.get());

    btCollisionShape* shape = &emptyShape;
    // Pose of the body's centre-of-mass frame in the object's space. Bullet's pose is the object's
    // pose times this, and WriteBack undoes it with the inverse.
    b.principal = btTransform::getIdentity();
    b.unitInertia = btVector3(0.4f, 0.4f, 0.4f);  // a ball of 1 m radius, for a body without shape
    b.innerRadius = 0.0f;
    if (b.solids.size() == 1) {
        const ColliderRecord& only = *b.solids.front();
        shape = only.shape.get();
        // A lone collider needs no compound: its local pose becomes the body frame, so the body
        // turns about the collider's centre.
        b.principal = only.localPose;
        // Inertia is kept for a mass of 1, so ApplySettings can scale it when the mass changes
        // without a rebuild.
        shape->calculateLocalInertia(1.0f, b.unitInertia);
        b.innerRadius = bullet::InnerRadius(only.shapeKey.geometry, only.shapeKey.scale);
    } else if (b.solids.size() > 1) {
        // Mass goes by volume; the body turns about the compound's centre of mass.
        const int count = static_cast<int>(b.solids.size());
        std::vector<btScalar> masses;
        float total = 0.0f;
        for (const ColliderRecord* c : b.solids) {
            masses.push_back(bullet::ShapeVolume(c->shapeKey.geometry, c->shapeKey.scale));
            total += masses.back();
        }
        // A throwaway compound in object space, needed only to find the centre of mass and
        // principal axes. The one kept below holds the same shapes, moved into that frame.
        btCompoundShape unshifted(false, count);
        for (size_t i = 0; i < b.solids.size(); ++i) {
            // Volumes become shares that add up to 1: volumes 3 and 1 give 0.75 and 0.25. If the
            // total volume is zero, each part gets an equal share instead of a division by zero.
            masses[i] = total > 0.0f ? masses[i] / total : 1.0f / static_cast<float>(count);
            unshifted.addChildShape(b.solids[i]->localPose, b.solids[i]->shape.get());
            const ColliderRecord& c = *b.solids[i];
            const float inner = bullet::InnerRadius(c.shapeKey.geometry, c.shapeKey.scale);
            b.innerRadius = i == 0 ? inner : std::min(b.innerRadius, inner);
        }
        unshifted.calculatePrincipalAxisTransform(masses.data(), b.principal, b.unitInertia);
        b.compound = std::make_unique<btCompoundShape>(false, count);
        const btTransform toPrincipal = b.principal.inverse();
        for (const ColliderRecord* c : b.solids)
            b.compound->addChildShape(toPrincipal * c->localPose, c->shape.get());
        shape = b.compound.get();
    }

    Rigidbody& rigidbody = *b.component;
    if (!b.body) {
        // The mass of 1 only gets the body constructed; ApplySettings puts in the real one below.
        const btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, b.unitInertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.tag);
    } else {
        b.body->setCollisionShape(shape);
    }
    btRigidBody& body = *b.body;
    const GameObject& object = rigidbody.gameObject();
    const btTransform pose =
        bullet::Pose(object.transform().position(), object.transform().rotation()) * b.principal;
    body.setWorldTransform(pose);
    // Both poses are set, so Bullet sees no movement from wherever the body was before.
    body.setInterpolationWorldTransform(pose);

    const bool kinematic = rigidbody.isKinematic;
    // The body may be reused from a build with the other kinematic setting, so both old flags are
    // cleared first.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);  // each body's gravity is set by ApplySettings
    b.appliedKinematic = kinematic;
    // Forces ApplySettings past its early return, since the inertia, material or kinematic state
    // may differ even when the settings do not.
    b.settingsApplied = false;
    ApplySettings(b);

    // Velocities come from the Rigidbody's own state, which WriteBack refreshes, so a moving body
    // keeps its motion through a rebuild.
    const detail::RigidbodyState& state = detail::RigidbodyAccess::State(rigidbody);
    body.setLinearVelocity(kinematic ? btVector3(0, 0, 0) : bullet::ToBt(state.velocity));
    body.setAngularVelocity(kinematic ? btVector3(0, 0, 0) : bullet::ToBt(state.angularVelocity));

    const int group = kinematic ? bullet::kKinematicGroup : bullet::kDynamicGroup;
    // A body without solid colliders gets mask 0: it still moves but touches nothing.
    dynamics.addRigidBody(&body, group, b.solids.empty() ? 0 : bullet::MaskFor(group));
    // After adding: Bullet puts bodies without mass (kinematic ones) to sleep when they join.
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);

    b.inWorld = true;
    b.needsRebuild = false;
    // Tells SyncJoints that constraints made for an earlier build no longer fit.
    ++b.generation;
    b.depth = Depth(object);
    b.writtenPosition = object.transform().position();
    b.writtenRotation = object.transform().rotation();
    writeOrderStale = true;
}

void PhysicsWorld3D::Impl::ApplySettings(BodyRecord& b) {
    const RigidbodySettings& s = *b.component;
    const Vec3 g = s.useGravity ? s.gravityOverride.value_or(gravity) : Vec3(0.0f);
    if (b.settingsApplied && s == b.applied && g == b.appliedGravity &&
        stepSeconds == b.appliedStepSeconds)
        return;
    btRigidBody& body = *b.body;
    float mass = s.mass;
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody on " + b.component->gameObject().name + " has mass " +
                   std::to_string(mass) + "; a body needs a mass above 0, using " +
                   std::to_string(kLightestMass));
        mass = kLightestMass;
    }
    if (b.appliedKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setMassProps(mass, b.unitInertia * mass);
    }
    body.updateInertiaTensor();
    body.setDamping(DampingFor(s.drag, stepSeconds), DampingFor(s.angularDrag, stepSeconds));
    body.setLinearFactor(FreeAxes(s.constraints, false));
    body.setAngularFactor(FreeAxes(s.constraints, true));
    body.setGravity(bullet::ToBt(g));
    body.setSleepingThresholds(s.sleepThreshold, s.sleepThreshold);
    const bool sweep =
        s.collisionDetection == CollisionDetectionMode::Continuous && b.innerRadius > 0.0f;
    // The sweep stops a fast body a hair inside what it meets, so the next step finds the
    // contact and bounces it; stopped exactly at the surface, a ball meeting another ball has
    // no contact (spheres touch only when they overlap) and stays stuck there at full speed.
    body.setCcdSweptSphereRadius(sweep ? b.innerRadius * kSweptRadiusShare : 0.0f);
    body.setCcdMotionThreshold(sweep ? b.innerRadius * 0.5f : 0.0f);
    const PhysicsMaterial material = b.solids.empty() ? PhysicsMaterial{} : b.solids[0]->material;
    body.setFriction(material.friction);
    body.setRollingFriction(material.rollingFriction);
    body.setRestitution(material.bounciness);
    body.setUserIndex2(static_cast<int>(material.bounceCombine));
    b.applied = s;
    b.appliedGravity = g;
    b.appliedStepSeconds = stepSeconds;
    b.settingsApplied = true;
}

// Hands over what code asked for since the last call: moves first, then set velocities, then
// pushes added on top, then sleep or wake.
void PhysicsWorld3D::Impl::ApplyPending(BodyRecord& b, float seconds) {
    detail::RigidbodyState& st = detail::RigidbodyAccess::State(*b.component);
    btRigidBody& body = *b.body;
    const bool kinematic = b.appliedKinematic;
    b.movedByCode = false;
    if (st.movePosition || st.moveRotation) {
        const Transform& t = b.component->transform();
        // When only one of position and rotation was asked for, the other comes from the
        // transform.
        const Vec3 position = st.movePosition.value_or(t.position());
        const Quat rotation = glm::normalize(st.moveRotation.value_or(t.rotation()));
        const btTransform pose = bullet::Pose(position, rotation) * b.principal;
        // A kinematic body keeps its last pose as the step's start, so Bullet gives it the
        // velocity of the move and contacts push with it; a dynamic one simply jumps.
        body.setWorldTransform(pose);
        if (!kinematic) {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        // WriteBack writes a kinematic body's pose only when this is set.
        b.movedByCode = true;
    }
    // Velocities and pushes are skipped for a kinematic body, yet still cleared at the end, so
    // they do not pile up until it turns dynamic.
    if (!kinematic) {
        const btVector3 linear = body.getLinearFactor();
        const btVector3 angular = body.getAngularFactor();
        bool wake = false;
        if (st.velocitySet) {
            // The factor drops the part along frozen axes. Setting a zero velocity does not wake a
            // sleeping body.
            body.setLinearVelocity(bullet::ToBt(st.velocity) * linear);
            wake |= st.velocity != Vec3(0.0f);
        }
        if (st.angularVelocitySet) {
            body.setAngularVelocity(bullet::ToBt(st.angularVelocity) * angular);
            wake |= st.angularVelocity != Vec3(0.0f);
        }
        if (st.HasPush()) {
            // Read back from Bullet, so a replaced mass counts too. Impulses and velocity changes
            // act at once: impulse 10 on mass 2 plus a change of 1 adds 6. Forces, and
            // accelerations times mass, are left for Bullet to integrate over the step.
            const float mass = body.getInvMass() > 0.0f ? 1.0f / body.getInvMass() : 0.0f;
            body.setLinearVelocity(
                body.getLinearVelocity() +
                (bullet::ToBt(st.impulse) * body.getInvMass() + bullet::ToBt(st.velocityChange)) *
                    linear);
            body.applyCentralForce(bullet::ToBt(st.force + st.acceleration * mass));
            body.applyTorque(bullet::ToBt(st.torque));
            body.applyTorqueImpulse(bullet::ToBt(st.angularImpulse));
            // Angular acceleration is integrated here, so no inertia is needed: 4 rad/s² over 0.02
            // s adds 0.08 rad/s.
            body.setAngularVelocity(
                body.getAngularVelocity() +
                bullet::ToBt(st.angularVelocityChange + st.angularAcceleration * seconds) *
                    angular);
            wake = true;
        }
        using Request = detail::RigidbodyState::SleepRequest;
        if (st.sleepRequest == Request::WakeUp) wake = true;
        // Waking wins: a body both pushed and told to sleep stays awake.
        if (wake) {
            body.activate(true);
        } else if (st.sleepRequest == Request::Sleep) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(ISLAND_SLEEPING);
        }
    }
    st.ClearPending();
}

// Copies poses, velocities and sleep state from Bullet to the objects.
void PhysicsWorld3D::Impl::WriteBack() {
    if (writeOrderStale) {
        writeOrder.clear();
        for (auto& b : bodies)
            if (b->live && b->inWorld) writeOrder.push_back(b.get());
        // Parents first: moving a parent moves its children, which then take their own pose.
        std::ranges::stable_sort(writeOrder, {}, &BodyRecord::depth);
        writeOrderStale = false;
    }
    for (BodyRecord* b : writeOrder) {
        const btRigidBody& body = *b->body;
        // A sleeping body, or a kinematic one that code did not move, leaves its transform alone.
        const bool moved = b->appliedKinematic ? b->movedByCode : body.isActive();
        Transform& t = b->component->transform();
        if (moved) {
            const btTransform pose = body.getWorldTransform() * b->principal.inverse();
            t.SetPosition(bullet::ToVec3(pose.getOrigin()));
            t.SetRotation(glm::normalize(bullet::ToQuat(pose.getRotation())));
            // Read back: a child's world pose goes through its parent's matrix.
            b->writtenPosition = t.position();
            b->writtenRotation = t.rotation();
        }
        detail::RigidbodyState& st = detail::RigidbodyAccess::State(*b->component);
        // Done even for bodies that did not move, so code sees a stopped velocity and the sleep
        // flag.
        st.velocity = bullet::ToVec3(body.getLinearVelocity());
        st.angularVelocity = bullet::ToVec3(body.getAngularVelocity());
        st.sleeping = !b->appliedKinematic && body.getActivationState() == ISLAND_SLEEPING;
    }
}

}  // namespace engine
