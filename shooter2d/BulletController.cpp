#include "shooter2d/BulletController.h"

#include <cmath>

#include "Time.h"
#include "World.h"
#include "physics/LayerMask.h"
#include "physics2d/Collider2D.h"
#include "physics2d/Physics2D.h"
#include "physics2d/Rigidbody2D.h"
#include "shooter2d/FighterLink.h"
#include "shooter2d/GameManager.h"
#include "shooter2d/ShooterLayers.h"

namespace Shooter2D {
namespace {

engine::Vec2 Flat(const engine::Vec3& v) {
    return {v.x, v.y};
}

// Everything a bullet can end on besides gunners: no gunner, no bullet, nothing unseen.
constexpr int kSceneryMask = ~((1 << kLocalGunnerLayer) | (1 << kNetworkGunnerLayer) |
                               (1 << kBulletLayer) | (1 << engine::LayerMask::kIgnoreRaycastLayer));

}  // namespace

void BulletController::Awake() {
    myRigdbody2D = GetComponent<engine::Rigidbody2D>();
    mycircleCollider2D = GetComponent<engine::CircleCollider2D>();
}

void BulletController::Shoot(engine::GameObject* marker) {
    direction = marker;
    if (marker) {
        const engine::Vec2 right = Flat(marker->transform().right());
        const float length = std::hypot(right.x, right.y);
        if (length > 1e-4f) heading_ = right / length;
    }
    // Facing its way of flight, so its tracer trails behind it.
    transform().SetRotation(heading_.x < 0.0f ? engine::Euler(0.0f, 180.0f, 0.0f)
                                              : engine::IdentityRotation());
    lastPosition_ = Flat(transform().position());
    canMove = true;
}

void BulletController::FixedUpdate() {
    if (!canMove || ended_) return;
    age_ += engine::Time::deltaTime();
    const engine::Vec2 now = Flat(transform().position());
    if (now != lastPosition_ && Sweep(lastPosition_, now)) return;
    lastPosition_ = now;
    const GameManager* level = GameManager::instance.get();
    if (age_ >= maxLifeSeconds || (level && level->OutsideLevel(now))) {
        End(false);
        return;
    }
    if (engine::Rigidbody2D* body = myRigdbody2D.get())
        body->AddForce(heading_ * force, engine::ForceMode2D::Force);
}

bool BulletController::Sweep(engine::Vec2 from, engine::Vec2 to) {
    // Only the gunners this copy can end on; from both ends, so a gunner behind another is
    // found as well. The way is the last step's, so the poses that step left are the ones to
    // cast against.
    const int targets = 1 << (isLocalBullet ? kNetworkGunnerLayer : kLocalGunnerLayer);
    for (const auto& [start, end] : {std::pair{from, to}, std::pair{to, from}}) {
        const engine::RaycastHit2D hit = engine::Physics2D::LinecastAsStepped(start, end, targets);
        if (hit && Touch(*hit.gameObject, hit.point)) return true;
    }
    const engine::RaycastHit2D hit = engine::Physics2D::LinecastAsStepped(from, to, kSceneryMask);
    return hit && Touch(*hit.gameObject, hit.point);
}

void BulletController::OnTriggerEnter2D(engine::GameObject& other) {
    if (!canMove || ended_) return;
    Touch(other, Flat(transform().position()));
}

bool BulletController::Touch(engine::GameObject& other, engine::Vec2 where) {
    if (ended_) return true;
    if (isLocalBullet && other.tag == kNetworkPlayerTag && other.name != shooterID) {
        const FighterLink& link = FighterLink::Of(gameObject().world());
        link.EmitPlayerDamage(other.name);
        link.LocalHit(other.name, where);
        transform().SetPosition(engine::Vec3(where, transform().position().z));
        End(true);
        return true;
    }
    if ((!isLocalBullet && other.tag == kLocalPlayerTag) || other.tag == kObstacleTag) {
        transform().SetPosition(engine::Vec3(where, transform().position().z));
        End(true);
        return true;
    }
    return false;
}

void BulletController::End(bool explode) {
    ended_ = true;
    canMove = false;
    engine::World& world = gameObject().world();
    if (explode && explosionPref)
        world.Instantiate(explosionPref, transform().position(), transform().rotation());
    world.Destroy(gameObject());
}

}  // namespace Shooter2D
