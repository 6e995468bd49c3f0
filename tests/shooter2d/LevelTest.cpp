// The shooter's level as built: its solid pieces are where gunners stand and bullets end, the
// spawn points stand on the ground, every platform can be jumped onto, and the two spawn
// points can shoot each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "physics/LayerMask.h"
#include "physics2d/Collider2D.h"
#include "physics2d/PhysicsWorld2D.h"
#include "physics2d/Rigidbody2D.h"
#include "shooter2d/LevelBuilder.h"
#include "shooter2d/ShooterLayers.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace Level = Shooter2D::Level;

constexpr float kStep = 0.02f;

// A solid piece's box in world units, read from its object and collider as built.
Level::Box BoxOf(const GameObject& object) {
    const auto* collider = object.GetComponent<engine::BoxCollider2D>();
    EXPECT_NE(collider, nullptr) << object.name;
    const Vec2 centre = Vec2(object.transform().position());
    const Vec2 half = collider ? collider->size * 0.5f : Vec2(0.0f);
    return {centre - half, centre + half};
}

// How far apart two boxes are along x; 0 when they overlap there.
float GapAlongX(const Level::Box& a, const Level::Box& b) {
    return std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
}

class ShooterLevel : public ::testing::Test {
  protected:
    std::vector<GameObject*> Solids() const {
        std::vector<GameObject*> solids{level.ground.get()};
        for (const auto& platform : level.platforms) solids.push_back(platform.get());
        for (const auto& crate : level.crates) solids.push_back(crate.get());
        return solids;
    }
    engine::RaycastHit2D Linecast(Vec2 from, Vec2 to, int mask) {
        return engine::PhysicsWorld2D::Of(world).Linecast(from, to, mask);
    }

    engine::World world;
    Shooter2D::ShooterLevel level = Shooter2D::BuildLevel(world);
};

TEST_F(ShooterLevel, SolidPiecesAreStaticBoxesOnTheGroundLayerTaggedAsObstacles) {
    ASSERT_EQ(engine::LayerMask::NameToLayer("Ground"), Shooter2D::kGroundLayer);
    ASSERT_NE(level.ground.get(), nullptr);
    EXPECT_GE(level.platforms.size(), 3u);
    EXPECT_LE(level.platforms.size(), 5u);
    EXPECT_FALSE(level.crates.empty());
    for (const GameObject* solid : Solids()) {
        ASSERT_NE(solid, nullptr);
        SCOPED_TRACE(solid->name);
        EXPECT_EQ(solid->layer, Shooter2D::kGroundLayer);
        EXPECT_EQ(solid->tag, "Obstacle");
        const auto* collider = solid->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger);
        EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "static";
    }
    // Markers and spawn points are bare places: nothing collides there.
    std::vector<GameObject*> places{level.minXPoint.get(), level.maxXPoint.get()};
    for (const auto& spawn : level.spawnPoints) places.push_back(spawn.get());
    for (const GameObject* place : places) {
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->GetComponent<engine::BoxCollider2D>(), nullptr) << place->name;
        EXPECT_EQ(place->GetComponent<engine::CircleCollider2D>(), nullptr) << place->name;
    }
    // The level is about 40 wide and the camera's bounds hold all of it.
    const Level::Box ground = BoxOf(*level.ground);
    EXPECT_NEAR(ground.Size().x, 40.0f, 3.0f);
    for (const GameObject* solid : Solids()) {
        const Level::Box box = BoxOf(*solid);
        EXPECT_GE(box.min.x, level.bounds.min.x) << solid->name;
        EXPECT_LE(box.max.x, level.bounds.max.x) << solid->name;
        EXPECT_GE(box.min.y, level.bounds.min.y) << solid->name;
        EXPECT_LE(box.max.y, level.bounds.max.y) << solid->name;
    }
}

TEST_F(ShooterLevel, SpawnPointsStandOnTheGroundBetweenTheLimitMarkers) {
    ASSERT_EQ(level.spawnPoints.size(), 2u);
    const Vec2 left = Vec2(level.spawnPoints[0]->transform().position());
    const Vec2 right = Vec2(level.spawnPoints[1]->transform().position());
    const float minX = level.minXPoint->transform().position().x;
    const float maxX = level.maxXPoint->transform().position().x;
    const Level::Box ground = BoxOf(*level.ground);
    EXPECT_LT(left.x, 0.0f) << "spawn point 0 is on the left";
    EXPECT_GT(right.x, 0.0f) << "spawn point 1 is on the right";
    // A gunner stops short of the markers, over ground that goes on past them.
    EXPECT_LT(ground.min.x, minX);
    EXPECT_LT(minX + Level::kGunnerWidth, left.x);
    EXPECT_LT(right.x + Level::kGunnerWidth, maxX);
    EXPECT_LT(maxX, ground.max.x);

    const int groundMask = engine::LayerMask::GetMask({"Ground"});
    for (const Vec2 spawn : {left, right}) {
        SCOPED_TRACE(spawn.x);
        const auto hit = Linecast(spawn, spawn - Vec2{0.0f, 1.0f}, groundMask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject, level.ground.get());
        // Headroom: nothing over a standing gunner.
        EXPECT_FALSE(Linecast(spawn + Vec2{0.0f, 0.05f},
                              spawn + Vec2{0.0f, Level::kGunnerHeight + 0.2f},
                              engine::LayerMask::kAllLayers));
    }

    // A gunner-sized body let go at each spawn point settles on the ground where it stood.
    std::vector<GameObject*> gunners;
    for (const Vec2 spawn : {left, right}) {
        GameObject& gunner = world.CreateObject("Gunner");
        gunner.transform().SetPosition({spawn.x, spawn.y, 0.0f});
        auto& body = gunner.AddComponent<engine::Rigidbody2D>();
        body.fixedRotation = true;
        auto& box = gunner.AddComponent<engine::BoxCollider2D>();
        box.size = {Level::kGunnerWidth, Level::kGunnerHeight};
        box.offset = {0.0f, Level::kGunnerHeight * 0.5f};  // its origin at the feet
        gunners.push_back(&gunner);
    }
    for (int i = 0; i < 100; ++i) engine::PhysicsWorld2D::Of(world).Step(kStep);
    for (std::size_t i = 0; i < gunners.size(); ++i) {
        const Vec2 at = Vec2(gunners[i]->transform().position());
        const Vec2 spawn = Vec2(level.spawnPoints[i]->transform().position());
        EXPECT_NEAR(at.x, spawn.x, 0.01f) << i;
        EXPECT_NEAR(at.y, Level::kGroundTop, 0.05f) << i;
    }
}

TEST_F(ShooterLevel, EveryPlatformIsReachedByAJumpAndLeavesRoomBelowIt) {
    const std::vector<GameObject*> solids = Solids();
    for (const auto& platformRef : level.platforms) {
        const GameObject& platform = *platformRef;
        SCOPED_TRACE(platform.name);
        const Level::Box top = BoxOf(platform);
        // From some lower surface a jump rises above this top and carries a gunner onto it.
        bool reachable = false;
        for (const GameObject* other : solids) {
            if (other == &platform) continue;
            const Level::Box from = BoxOf(*other);
            const float rise = top.max.y - from.max.y;
            if (rise > 0.0f && rise <= Level::kJumpHeight - 0.1f &&
                GapAlongX(top, from) <= Level::kJumpReach)
                reachable = true;
        }
        EXPECT_TRUE(reachable);
        // Whatever lies right below leaves a gunner room to stand, or is the gunner's way up
        // from the side.
        for (const float x : {top.min.x + 0.05f, top.Centre().x, top.max.x - 0.05f}) {
            const auto below = Linecast({x, top.min.y - 0.01f}, {x, level.bounds.min.y},
                                        engine::LayerMask::kAllLayers);
            ASSERT_TRUE(below) << "x " << x;
            EXPECT_GE(below.distance, Level::kGunnerHeight + 0.2f) << "x " << x;
        }
    }
}

TEST_F(ShooterLevel, TheSpawnPointsCanShootEachOtherAndCratesGiveCoverElsewhere) {
    const Vec2 shot{0.0f, Level::kShotHeight};
    const Vec2 left = Vec2(level.spawnPoints[0]->transform().position()) + shot;
    const Vec2 right = Vec2(level.spawnPoints[1]->transform().position()) + shot;
    const auto hit = Linecast(left, right, engine::LayerMask::kAllLayers);
    EXPECT_FALSE(hit) << "blocked by " << (hit.gameObject ? hit.gameObject->name : "");
    EXPECT_FALSE(Linecast(right, left, engine::LayerMask::kAllLayers));

    // Some stack of crates rises higher than a shot from the surface it stands on.
    std::vector<Level::Box> crates;
    for (const auto& crate : level.crates) crates.push_back(BoxOf(*crate));
    bool cover = false;
    for (const Level::Box& crate : crates) {
        float foot = crate.min.y;
        for (bool lower = true; lower;) {
            lower = false;
            for (const Level::Box& under : crates) {
                if (std::abs(under.max.y - foot) < 1e-3f && GapAlongX(under, crate) == 0.0f) {
                    foot = under.min.y;
                    lower = true;
                }
            }
        }
        if (crate.max.y - foot > Level::kShotHeight) cover = true;
    }
    EXPECT_TRUE(cover);
}

}  // namespace
