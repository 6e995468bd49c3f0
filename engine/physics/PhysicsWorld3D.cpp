#include "physics/PhysicsWorld3D.h"

#include <algorithm>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "log/Log.h"
#include "physics/WorldImpl.h"

namespace engine {
namespace {

using bullet::BodyRecord;
using bullet::ColliderRecord;
using bullet::JointRecord;

// Bodies sleep after staying slow this long.
constexpr float kSleepDelaySeconds = 0.5f;

// How two materials combine (Bullet asks these for every new contact point).
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
// Each object's user index 2 holds its material's BounceCombine.
btScalar CombinedBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    const int minimum = static_cast<int>(BounceCombine::Minimum);
    if (a->getUserIndex2() == minimum || b->getUserIndex2() == minimum)
        return std::min(a->getRestitution(), b->getRestitution());
    return std::max(a->getRestitution(), b->getRestitution());
}
btScalar LargerRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}

// Bullet keeps these rules in process-wide settings; every world sets the same values.
void UseEngineContactRules() {
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &CombinedBounciness;
    gCalculateCombinedRollingFrictionCallback = &LargerRollingFriction;
    gDeactivationTime = kSleepDelaySeconds;
}

template <class Record, class Component>
Record* FindRecord(const std::vector<std::unique_ptr<Record>>& records, const Component& c) {
    for (const auto& r : records)
        if (r->component == &c) return r.get();
    return nullptr;
}

// A new record for a component that has none yet (null when it has one).
template <class Record, class Component>
Record* Join(std::vector<std::unique_ptr<Record>>& records, Component& c, std::uint32_t& nextId) {
    if (FindRecord(records, c)) return nullptr;
    auto record = std::make_unique<Record>();
    record->component = &c;
    record->id = nextId++;
    records.push_back(std::move(record));
    return records.back().get();
}

}  // namespace

PhysicsWorld3D::Impl::Impl(World& w) : world(w) {
    UseEngineContactRules();
    // Static objects are placed by hand (with their bounds) when they move.
    dynamics.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&ownBodyFilter);
    // Pairs are solved in a sorted order, not in the order the broadphase tree, which changes
    // a little every step, found them: the same bodies in the same places then play the same
    // however many steps came before.
    dynamics.getDispatchInfo().m_deterministicOverlappingPairs = true;
}

PhysicsWorld3D::Impl::~Impl() {
    // Bullet objects leave the world before their records free them.
    for (auto& j : joints) ReleaseConstraint(*j);
    for (auto& b : bodies)
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    for (auto& c : colliders) RemoveOwnObject(*c);
}

void PhysicsWorld3D::Impl::Step(float seconds) {
    stepSeconds = seconds;
    Sync();
    for (auto& b : bodies) {
        if (!b->live || !b->inWorld) continue;
        ApplySettings(*b);
        ApplyPending(*b, seconds);
    }
    dynamics.stepSimulation(seconds, 0);
    ++steps;
    WriteBack();
    ReadJointAngles();
    CollectContacts();
    DispatchContacts();
}

PhysicsWorld3D::PhysicsWorld3D(World& world)
    : impl_(std::make_unique<Impl>(world)),
      stepHook_(world.AddFixedStepHook([this](float seconds) { impl_->Step(seconds); })),
      pointerHook_(world.AddFrameEndHook([this] { impl_->ProcessPointer(); })) {
    // Objects that outlived the previous scene's physics (survivors) join this one.
    for (GameObject* object : world.AllObjects()) {
        for (const auto& component : object->components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(component.get())) Add(*body);
            if (auto* collider = dynamic_cast<Collider*>(component.get())) Add(*collider);
            if (auto* joint = dynamic_cast<Joint*>(component.get())) Add(*joint);
        }
    }
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld3D::~PhysicsWorld3D() = default;

Vec3 PhysicsWorld3D::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld3D::SetGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
}

bool PhysicsWorld3D::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit,
                             const GameObject* ignore) {
    return impl_->Raycast(origin, direction, maxDistance, layerMask, triggers, hit, ignore);
}

bool PhysicsWorld3D::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                RaycastHit* hit, const GameObject* ignore) {
    return impl_->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, hit,
                             ignore);
}

void PhysicsWorld3D::Add(Rigidbody& body) {
    if (FindRecord(impl_->bodies, body)) return;
    const GameObject& object = body.gameObject();
    if (impl_->bodyByObject.count(&object) > 0) {
        Log::Error("a second Rigidbody on " + object.name + " is ignored: one body per object");
        return;
    }
    BodyRecord* b = Join(impl_->bodies, body, impl_->nextId);
    b->tag.body = b;
    impl_->bodyByObject[&object] = b;
}

void PhysicsWorld3D::Remove(Rigidbody& body) {
    BodyRecord* b = FindRecord(impl_->bodies, body);
    if (!b) return;
    impl_->DetachBody(*b);
    for (auto& c : impl_->colliders) {
        if (c->body != b) continue;
        // Its colliders find their new place (static, or a parent's body) at the next sync.
        impl_->RemoveOwnObject(*c);
        c->body = nullptr;
        c->tag.body = nullptr;
        c->live = false;
    }
    for (auto& j : impl_->joints) {
        if (j->own != b && j->connected != b) continue;
        impl_->ReleaseConstraint(*j);
        j->own = j->connected = nullptr;
    }
    const auto mapped = impl_->bodyByObject.find(&body.gameObject());
    if (mapped != impl_->bodyByObject.end() && mapped->second == b)
        impl_->bodyByObject.erase(mapped);
    impl_->writeOrderStale = true;
    std::erase_if(impl_->bodies, [b](const auto& r) { return r.get() == b; });
}

void PhysicsWorld3D::Add(Collider& collider) {
    if (ColliderRecord* c = Join(impl_->colliders, collider, impl_->nextId)) c->tag.collider = c;
}

void PhysicsWorld3D::Remove(Collider& collider) {
    ColliderRecord* c = FindRecord(impl_->colliders, collider);
    if (!c) return;
    // A body built around this shape lets go of it now; the next sync rebuilds it.
    if (c->body && std::ranges::find(c->body->solids, c) != c->body->solids.end())
        impl_->DetachBody(*c->body);
    impl_->RemoveOwnObject(*c);
    impl_->ForgetPairsOf(*c);
    std::erase_if(impl_->colliders, [c](const auto& r) { return r.get() == c; });
}

void PhysicsWorld3D::Add(Joint& joint) {
    Join(impl_->joints, joint, impl_->nextId);
}

void PhysicsWorld3D::Remove(Joint& joint) {
    JointRecord* j = FindRecord(impl_->joints, joint);
    if (!j) return;
    impl_->ReleaseConstraint(*j);
    std::erase_if(impl_->joints, [j](const auto& r) { return r.get() == j; });
}

std::size_t PhysicsWorld3D::bodyCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(impl_->bodies, [](const auto& b) { return b->live && b->inWorld; }));
}

long long PhysicsWorld3D::stepCount() const {
    return impl_->steps;
}

}  // namespace engine
