// Bringing the Bullet world up to date with the components and their transforms: which
// collider belongs to which body, shapes, static placements, teleports by code.
#include <algorithm>

#include "GameObject.h"
#include "physics/BulletMath.h"
#include "physics/Shapes.h"
#include "physics/WorldImpl.h"

namespace engine {

using bullet::BodyRecord;
using bullet::ColliderRecord;
using bullet::ObjectTag;

namespace bullet {

// OwnBodyFilter checks the masks in both directions, so a pair must be listed under both groups to
// meet. Leaving one side out silently stops the pair. An unknown group meets nothing.
int MaskFor(int group) {
    switch (group) {
        case kDynamicGroup:
            return kDynamicGroup | kKinematicGroup | kStaticGroup | kBodyTriggerGroup |
                   kStaticTriggerGroup;
        case kKinematicGroup:
            return kDynamicGroup | kBodyTriggerGroup | kStaticTriggerGroup;
        case kStaticGroup:
            return kDynamicGroup | kBodyTriggerGroup;
        case kBodyTriggerGroup:
            return kDynamicGroup | kKinematicGroup | kStaticGroup | kBodyTriggerGroup |
                   kStaticTriggerGroup;
        case kStaticTriggerGroup:
            return kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
        default:
            return 0;
    }
}

namespace {
// Null means the object belongs to no body, as with a static collider, or carries no tag.
const BodyRecord* OwnerBody(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    return tag ? tag->body : nullptr;
}
}  // namespace

bool OwnBodyFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const BodyRecord* owner = OwnerBody(a);
    // Two objects without an owner must not count as parts of one body, hence the null test before
    // the comparison. Triggers of the same body don't pair with each other either.
    return owner == nullptr || owner != OwnerBody(b);
}

}  // namespace bullet

namespace {

// The order matters: the game object is asked for only once the component is known to be
// undestroyed and attached. A collider's `enabled` flag is checked separately in SyncCollider.
bool IsLive(const Component& component) {
    return !detail::IsDestroyed(component) && component.HasGameObject() &&
           component.gameObject().activeInHierarchy();
}

btTransform ObjectPose(const GameObject& object) {
    return bullet::Pose(object.transform().position(), object.transform().rotation());
}

// The collider's pose in its body's object frame (its centre and, on a child, the child's pose).
btTransform LocalPose(const Collider& collider, const GameObject& bodyObject, const Vec3& scale) {
    // On the body's own object the two frames share origin and rotation, so scaling the centre is
    // enough.
    if (&collider.gameObject() == &bodyObject)
        return btTransform(btQuaternion::getIdentity(), bullet::ToBt(collider.center * scale));
    // A child goes through world space: its matrix places the centre with all scales applied, then
    // the body's position and rotation are taken out. The body's scale is not divided out, because
    // the shapes carry world sizes too.
    const Transform& body = bodyObject.transform();
    const Transform& own = collider.transform();
    const Vec3 worldCentre = Vec3(own.localToWorldMatrix() * Vec4(collider.center, 1.0f));
    const Quat toBody = glm::inverse(body.rotation());
    return bullet::Pose(toBody * (worldCentre - body.position()), toBody * own.rotation());
}

// Used for colliders without a body, which stand directly in the world.
btTransform WorldPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return bullet::Pose(Vec3(t.localToWorldMatrix() * Vec4(collider.center, 1.0f)), t.rotation());
}

}  // namespace

// The search starts at the object itself and the nearest live body wins. A body that is not live
// is passed over, so its colliders go to a live body further up, or become static if there is
// none.
BodyRecord* PhysicsWorld3D::Impl::LiveBodyOf(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const auto found = bodyByObject.find(&t->gameObject());
        if (found != bodyByObject.end() && found->second->live) return found->second;
    }
    return nullptr;
}

// An object of a collider's own names it in its tag. A body's object stands for all its solids, so
// childIndex chooses among them and must follow the order of `solids`. With a single solid the
// index is ignored; otherwise one out of range gives null.
ColliderRecord* PhysicsWorld3D::Impl::ColliderAt(const btCollisionObject* object,
                                                 int childIndex) const {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const BodyRecord* body = tag->body;
    if (!body || body->solids.empty()) return nullptr;
    if (body->solids.size() == 1) return body->solids.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<size_t>(childIndex)];
}

// The passes depend on their order. Body liveness comes first because SyncCollider looks for live
// bodies; colliders come next because they may mark bodies for rebuilding. Bodies are then rebuilt
// or moved, and triggers and joints follow once the bodies are up to date.
void PhysicsWorld3D::Impl::Sync() {
    for (auto& b : bodies) {
        const bool live = IsLive(*b->component);
        if (live == b->live) continue;
        b->live = live;
        if (!live) DetachBody(*b);
        b->needsRebuild = true;
        writeOrderStale = true;
    }
    for (auto& c : colliders) SyncCollider(*c);
    for (auto& b : bodies) {
        if (!b->live) continue;
        // Switching between kinematic and dynamic takes a rebuild, not just a change of settings.
        if (b->inWorld && b->component->isKinematic != b->appliedKinematic) b->needsRebuild = true;
        if (b->needsRebuild || !b->inWorld) {
            RebuildBody(*b);
        } else {
            FollowTransform(*b);
        }
    }
    // Triggers ride on their bodies, which now stand where their objects are.
    for (auto& c : colliders) {
        // Triggers without a body were already placed by SyncCollider.
        if (!c->live || !c->body || !c->isTrigger()) continue;
        PlaceOwnObject(*c, ObjectPose(c->body->component->gameObject()) * c->localPose);
        // The trigger copies its body's activity. Bullet skips pairs in which both objects are
        // inactive, so a trigger must be awake while its body moves to be tested against sleeping
        // things.
        const bool awake = c->body->body && c->body->body->isActive();
        c->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    SyncJoints();
}

void PhysicsWorld3D::Impl::SyncCollider(ColliderRecord& c) {
    Collider& collider = *c.component;
    const bool live = IsLive(collider) && collider.enabled;
    BodyRecord* body = live ? LiveBodyOf(collider.gameObject()) : nullptr;
    // Whatever used this collider's shape or object lets go before they change.
    const auto letGo = [&] {
        if (c.body && std::ranges::find(c.body->solids, &c) != c.body->solids.end())
            DetachBody(*c.body);
        RemoveOwnObject(c);
    };
    if (!live) {
        if (c.live) letGo();
        c.live = false;
        return;
    }
    const bullet::ShapeKey key{collider.geometry(), collider.transform().lossyScale(),
                               collider.isTrigger};
    const bool reshaped = !c.shape || !(key == c.shapeKey);
    if (!c.live || reshaped || body != c.body) {
        letGo();
        if (reshaped) {
            c.shape = bullet::MakeShape(key.geometry, key.scale);
            c.shapeKey = key;
        }
        c.body = body;
        c.tag.body = body;
        c.live = true;
        c.materialSet = false;
        if (body && !c.isTrigger()) body->needsRebuild = true;
    }
    if (!c.materialSet || !(collider.material == c.material)) {
        c.material = collider.material;
        c.materialSet = true;
        if (c.object) {
            c.object->setFriction(c.material.friction);
            c.object->setRollingFriction(c.material.rollingFriction);
            c.object->setRestitution(c.material.bounciness);
            c.object->setUserIndex2(static_cast<int>(c.material.bounceCombine));
        }
        if (body && !c.isTrigger()) body->settingsApplied = false;
    }
    if (body) {
        const btTransform local = LocalPose(collider, body->component->gameObject(), key.scale);
        if (!c.isTrigger() && !(local == c.localPose)) body->needsRebuild = true;
        c.localPose = local;
    } else {
        PlaceOwnObject(c, WorldPose(collider));
    }
}

void PhysicsWorld3D::Impl::PlaceOwnObject(ColliderRecord& c, const btTransform& pose) {
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c.tag);
    }
    if (c.objectInWorld && !(pose == c.worldPose)) {
        c.object->setWorldTransform(pose);
        dynamics.updateSingleAabb(c.object.get());
        c.worldPose = pose;
    }
    if (c.objectInWorld) return;
    btCollisionObject& object = *c.object;
    object.setCollisionShape(c.shape.get());
    object.setCollisionFlags(c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                           : btCollisionObject::CF_STATIC_OBJECT);
    object.setFriction(c.material.friction);
    object.setRollingFriction(c.material.rollingFriction);
    object.setRestitution(c.material.bounciness);
    object.setUserIndex2(static_cast<int>(c.material.bounceCombine));
    object.setWorldTransform(pose);
    c.worldPose = pose;
    const int group = !c.isTrigger() ? bullet::kStaticGroup
                      : c.body       ? bullet::kBodyTriggerGroup
                                     : bullet::kStaticTriggerGroup;
    dynamics.addCollisionObject(&object, group, bullet::MaskFor(group));
    // Static things stay asleep: only what moves needs testing against them.
    if (!c.body) object.forceActivationState(ISLAND_SLEEPING);
    c.objectInWorld = true;
}

// May be called repeatedly, or for a collider that never had an object. The object itself is kept,
// and the cleared flag makes PlaceOwnObject set it up in full next time.
void PhysicsWorld3D::Impl::RemoveOwnObject(ColliderRecord& c) {
    if (!c.objectInWorld) return;
    dynamics.removeCollisionObject(c.object.get());
    c.objectInWorld = false;
}

void PhysicsWorld3D::Impl::FollowTransform(BodyRecord& b) {
    const Transform& t = b.component->transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // The written pose is what the object was last known to have, so any difference means it was
    // moved since, perhaps through a parent. The comparison is exact, so even a tiny move counts.
    if (position == b.writtenPosition && rotation == b.writtenRotation) return;
    // Code moved the object: the body jumps there, keeping its velocity.
    const btTransform pose = bullet::Pose(position, rotation) * b.principal;
    // `principal` turns the object's pose into that of Bullet's body frame, so it must be
    // multiplied on the right.
    b.body->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between these two transforms.
    // Setting both keeps a jump from being read as a very fast move.
    b.body->setInterpolationWorldTransform(pose);
    // A sleeping dynamic body would otherwise hang at its new place without falling.
    if (!b.appliedKinematic) b.body->activate(true);
    dynamics.updateSingleAabb(b.body.get());
    // Without this the next sync would take the same move for a new one and place the body again.
    b.writtenPosition = position;
    b.writtenRotation = rotation;
}

}  // namespace engine
