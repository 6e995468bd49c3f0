// Line casts over the colliders, filtered by their objects' layers.
#include <box2d/b2_collision.h>
#include <box2d/b2_world_callbacks.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "GameObject.h"
#include "log/Log.h"
#include "physics/LayerMask.h"
#include "physics2d/internal/Box2DWorld.h"

namespace engine::detail {
namespace {

// A layer outside 0 to kLayerCount - 1 matches no mask, even one with every bit set, and returning
// early also keeps the shift count from being negative. With mask 5, layer 2 gives 5 >> 2 = 1 and
// passes, while layer 1 gives 2, whose low bit is 0, and fails.
bool InMask(const GameObject& object, int layerMask) {
    if (object.layer < 0 || object.layer >= LayerMask::kLayerCount) return false;
    return (static_cast<std::uint32_t>(layerMask) >> object.layer) & 1u;
}

// A destroyed object's fixture lingers until the next sync; casts never see it.
const ColliderEntry2D* Castable(b2Fixture& fixture, int layerMask) {
    const ColliderEntry2D& entry = EntryOf(fixture);
    const GameObject& object = entry.component->gameObject();
    if (IsDestroyed(*entry.component) || !InMask(object, layerMask)) return nullptr;
    return &entry;
}

// The oldest collider in the mask that holds the point.
class ContainingCollider final : public b2QueryCallback {
  public:
    ContainingCollider(b2Vec2 point, int layerMask) : point_(point), layerMask_(layerMask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        const ColliderEntry2D* entry = Castable(*fixture, layerMask_);
        // The query offers fixtures whose broad-phase box meets the point, so the shape itself
        // must still be tested. They come in tree order, hence the comparison of serials.
        if (entry && fixture->TestPoint(point_) && (!found || entry->serial < found->serial))
            found = entry;
        // True keeps the query going; stopping at the first match could miss an older collider.
        return true;
    }
    const ColliderEntry2D* found = nullptr;

  private:
    b2Vec2 point_;
    int layerMask_;
};

// The nearest crossing; equal ones go to the oldest collider.
class NearestCrossing final : public b2RayCastCallback {
  public:
    explicit NearestCrossing(int layerMask) : layerMask_(layerMask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const ColliderEntry2D* entry = Castable(*fixture, layerMask_);
        if (!entry) return -1.0f;  // as if it were not there
        // Fixtures arrive in no order of distance, so each one is weighed against the best so far.
        // After a hit at 0.6, one at 0.3 replaces it; a second at 0.3 wins only with a lower
        // serial.
        if (!found || fraction < nearest.fraction ||
            (fraction == nearest.fraction && entry->serial < found->serial)) {
            found = entry;
            nearest = {point, normal, fraction};
        }
        return fraction;  // only nearer crossings from here on
    }

    struct Crossing {
        b2Vec2 point{0.0f, 0.0f};
        b2Vec2 normal{0.0f, 0.0f};
        float fraction = 1.0f;
    };
    const ColliderEntry2D* found = nullptr;
    Crossing nearest;

  private:
    int layerMask_;
};

RaycastHit2D HitOn(const ColliderEntry2D& entry) {
    RaycastHit2D hit;
    hit.collider = const_cast<Collider2D*>(entry.component);
    hit.gameObject = &hit.collider->gameObject();
    return hit;
}

}  // namespace

RaycastHit2D Box2DWorld::Linecast(Vec2 start, Vec2 end, int layerMask, bool synced) {
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y)) {
        Log::Error("Linecast from (" + std::to_string(start.x) + ", " + std::to_string(start.y) +
                   ") to (" + std::to_string(end.x) + ", " + std::to_string(end.y) +
                   ") is not finite; it hits nothing");
        return {};
    }
    if (synced) Sync(0.0f);  // casts see what code moved or made since the last step
    const b2Vec2 from{start.x, start.y};
    const Vec2 along = end - start;
    const float length = glm::length(along);

    ContainingCollider inside(from, layerMask);
    physics_.QueryAABB(&inside, b2AABB{from, from});
    if (inside.found) {
        RaycastHit2D hit = HitOn(*inside.found);
        hit.point = start;
        if (length > 0.0f) hit.normal = -along / length;
        return hit;
    }
    if (length == 0.0f) return {};  // Box2D takes no empty rays

    NearestCrossing crossing(layerMask);
    physics_.RayCast(&crossing, from, b2Vec2(end.x, end.y));
    if (!crossing.found) return {};
    RaycastHit2D hit = HitOn(*crossing.found);
    hit.point = {crossing.nearest.point.x, crossing.nearest.point.y};
    hit.normal = {crossing.nearest.normal.x, crossing.nearest.normal.y};
    hit.fraction = crossing.nearest.fraction;
    hit.distance = crossing.nearest.fraction * length;
    return hit;
}

}  // namespace engine::detail
