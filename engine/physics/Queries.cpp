// Ray and sphere casts: Bullet finds the candidates; the engine's rules (layers, triggers, the
// caster's own body, shapes the cast starts inside) decide which ones count.
#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "GameObject.h"
#include "physics/BulletMath.h"
#include "physics/WorldImpl.h"

namespace engine {

using bullet::ColliderRecord;
using bullet::ObjectTag;

namespace {

// A ball this small stands for a ray's starting point when looking for what contains it.
constexpr float kPointProbeRadius = 1e-4f;

// The filter shared by both passes of a cast. startsInside is null while the first pass gathers
// the colliders around the start, then points at that list so that the second pass refuses them.
struct CastRules {
    const PhysicsWorld3D::Impl& world;
    int layerMask = 0;
    bool triggers = true;
    const GameObject* ignore = nullptr;
    const std::vector<const ColliderRecord*>* startsInside = nullptr;

    // Whether an object may hold anything the cast takes (a body's children are looked at
    // one by one later).
    bool MayHit(const btCollisionObject* object) const {
        // Coarse check before any shape is tested. A tag with a collider stands for a single
        // shape, so the full rules settle it now with child index -1. A body is turned away only
        // if its own object is the ignored one, since its children may differ in layer or trigger
        // state.
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        if (!tag) return false;
        if (tag->collider) return Take(object, -1) != nullptr;
        return !ignore || &tag->body->component->gameObject() != ignore;
    }

    // Gives the collider behind a candidate shape if every rule admits it, otherwise null.
    ColliderRecord* Take(const btCollisionObject* object, int childIndex) const {
        ColliderRecord* c = world.ColliderAt(object, childIndex);
        if (!c || !c->live) return nullptr;
        if (!triggers && c->isTrigger()) return nullptr;
        const GameObject& owner = c->component->gameObject();
        // Shifting by a layer outside 0..31 would be undefined, so such an object matches no mask.
        if (owner.layer < 0 || owner.layer >= LayerMask::kLayerCount) return nullptr;
        // With kDefaultRaycastLayers, layer 3 (bit 8) passes, while layer 2 (bit 4) gives 0 and is
        // refused.
        if ((static_cast<unsigned>(layerMask) & (1u << owner.layer)) == 0) return nullptr;
        // Comparing the body's object as well skips colliders on child objects of the ignored
        // body.
        if (ignore &&
            (&owner == ignore || (c->body && &c->body->component->gameObject() == ignore)))
            return nullptr;
        if (startsInside && std::ranges::find(*startsInside, c) != startsInside->end())
            return nullptr;
        return c;
    }
};

// For a compound shape Bullet passes the child's index in m_triangleIndex; no shape info means
// there is no child to name.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// A Bullet result callback that asks the rules which objects and children count.
template <class Base>
class RuledCallback : public Base {
  public:
    RuledCallback(const btVector3& from, const btVector3& to, const CastRules& castRules)
        : Base(from, to), rules(castRules) {}

    // Replaces Bullet's own group and mask test, so the rules alone decide which objects are
    // examined.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // Held by reference, so the rules must outlive the callback.
    const CastRules& rules;
    ColliderRecord* hit = nullptr;  // the collider of the closest hit taken so far
};

class RayCallback : public RuledCallback<btCollisionWorld::ClosestRayResultCallback> {
  public:
    using RuledCallback::RuledCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        ColliderRecord* c =
            rules.Take(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        // Returning the unchanged fraction leaves the search as long as it was, so a refused
        // collider neither blocks nor shortens the ray. For an accepted one the base class lowers
        // the fraction, and Bullet then reports nothing farther, which makes the last accepted hit
        // the closest.
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
};

class SweepCallback : public RuledCallback<btCollisionWorld::ClosestConvexResultCallback> {
  public:
    using RuledCallback::RuledCallback;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override {
        ColliderRecord* c =
            rules.Take(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        // Same rule as for rays: a refused collider must not shorten the sweep, or it would hide
        // what lies behind it.
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }
};

// Gathers the colliders a ball at the cast's start already overlaps.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCallback(const btCollisionObject& probe, const CastRules& rules,
                    std::vector<const ColliderRecord*>& found)
        : probe_(probe), rules_(rules), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &probe_ && rules_.MayHit(object);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        // Only real penetration counts as starting inside; a surface that is merely touched or
        // near can still be hit by the cast.
        if (point.getDistance() >= 0.0f) return 0.0f;
        // Bullet may hand over the pair in either order, so the probe's side is found first and
        // the child index is taken from the other side.
        const bool aIsProbe = a->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = aIsProbe ? b : a;
        ColliderRecord* c = rules_.Take(other->getCollisionObject(), aIsProbe ? indexB : indexA);
        // One collider can yield several contact points but is listed once.
        if (c && std::ranges::find(found_, c) == found_.end()) found_.push_back(c);
        return 0.0f;
    }

  private:
    const btCollisionObject& probe_;
    const CastRules& rules_;
    std::vector<const ColliderRecord*>& found_;
};

// How far a cast with no limit must reach to leave everything behind.
float ReachFrom(const btVector3& origin, btBroadphaseInterface& broadphase) {
    btVector3 low;
    btVector3 high;
    broadphase.getBroadphaseAabb(low, high);
    float reach = 0.0f;
    // The farthest corner of the broadphase box bounds the distance to anything within it. The
    // three bits of corner pick low or high on x, y and z: 5 means high x, low y, high z. For a
    // box from -10 to 10 on each axis and an origin at its centre, the reach is about 17.3 + 1 =
    // 18.3.
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 p((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                          (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, (p - origin).length());
    }
    return reach + 1.0f;
}

}  // namespace

namespace {

// When valid is set, direction has unit length, so length and the distances derived from it are in
// world units. Otherwise the cast must report no hit.
struct CastLine {
    bool valid = false;
    Vec3 direction{0.0f};
    float length = 0.0f;
};

CastLine LineOf(const Vec3& origin, const Vec3& direction, float maxDistance, float radius,
                btBroadphaseInterface& broadphase) {
    CastLine line;
    const float size = glm::length(direction);
    // Written as !(size > 0) so that a NaN direction is refused along with a zero one.
    if (!(size > 0.0f) || !std::isfinite(size) || std::isnan(maxDistance) || maxDistance <= 0.0f)
        return line;
    line.direction = direction / size;
    // Bullet needs a finite end point, so an unlimited cast gets one beyond everything in the
    // broadphase; a sphere goes one radius farther. Direction (0, 0, 5) with maxDistance 3 gives
    // (0, 0, 1) and length 3.
    line.length = std::isfinite(maxDistance) ? maxDistance
                                             : ReachFrom(bullet::ToBt(origin), broadphase) + radius;
    line.valid = true;
    return line;
}

void Fill(RaycastHit* out, const ColliderRecord& c, const Vec3& point, const btVector3& normal,
          float distance) {
    if (!out) return;
    out->point = point;
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    out->normal = bullet::ToVec3(normal.length2() > 0.0f ? normal.normalized() : normal);
    out->distance = distance;
    out->collider = c.component;
    out->rigidbody = c.body ? c.body->component : nullptr;
    out->gameObject = &c.component->gameObject();
}

}  // namespace

bool PhysicsWorld3D::Impl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit,
                                   const GameObject* ignore) {
    // Comes before LineOf, which reads the broadphase bounds, and before both tests, so that they
    // work on current transforms.
    Sync();
    const CastLine line = LineOf(origin, direction, maxDistance, 0.0f, broadphase);
    if (!line.valid) return false;
    CastRules rules{*this, layerMask, triggers == QueryTriggerInteraction::Collide, ignore};
    // A ray that starts inside a collider does not hit it, whatever Bullet says of it.
    std::vector<const ColliderRecord*> inside;
    btSphereShape point(kPointProbeRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&point);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bullet::ToBt(origin)));
    OverlapCallback overlaps(probe, rules, inside);
    // First pass: fills inside with the colliders that contain the origin and that the other rules
    // admit.
    dynamics.contactTest(&probe, overlaps);
    rules.startsInside = &inside;

    const btVector3 from = bullet::ToBt(origin);
    const btVector3 to = bullet::ToBt(origin + line.direction * line.length);
    RayCallback ray(from, to, rules);
    dynamics.rayTest(from, to, ray);
    // A miss leaves *hit untouched.
    if (!ray.hit) return false;
    // The fraction runs from 0 at the origin to 1 at the end: 0.25 on a line of length 8 is a
    // distance of 2.
    const float distance = ray.m_closestHitFraction * line.length;
    Fill(hit, *ray.hit, origin + line.direction * distance, ray.m_hitNormalWorld, distance);
    return true;
}

// Runs the same two passes as Raycast, but with the full ball as the probe, so a collider it
// overlaps at the start is left out even if the centre lies outside it.
bool PhysicsWorld3D::Impl::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                      float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers, RaycastHit* hit,
                                      const GameObject* ignore) {
    Sync();
    const CastLine line = LineOf(origin, direction, maxDistance, radius, broadphase);
    // The negated test refuses a NaN radius as well as zero and negative ones.
    if (!line.valid || !(radius > 0.0f)) return false;
    CastRules rules{*this, layerMask, triggers == QueryTriggerInteraction::Collide, ignore};
    btSphereShape ball(radius);
    std::vector<const ColliderRecord*> inside;
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    const btTransform start(btQuaternion::getIdentity(), bullet::ToBt(origin));
    probe.setWorldTransform(start);
    OverlapCallback overlaps(probe, rules, inside);
    dynamics.contactTest(&probe, overlaps);
    rules.startsInside = &inside;

    const btTransform end(btQuaternion::getIdentity(),
                          bullet::ToBt(origin + line.direction * line.length));
    SweepCallback sweep(start.getOrigin(), end.getOrigin(), rules);
    dynamics.convexSweepTest(&ball, start, end, sweep);
    if (!sweep.hit) return false;
    const float distance = sweep.m_closestHitFraction * line.length;
    // The point comes from Bullet's contact, not from the distance, which measures the centre's
    // travel: a ball of radius 1 sent at a wall 5 away touches it at 5 after travelling about 4.
    Fill(hit, *sweep.hit, bullet::ToVec3(sweep.m_hitPointWorld), sweep.m_hitNormalWorld, distance);
    return true;
}

}  // namespace engine
