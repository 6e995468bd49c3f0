// The brawler's arena as built, with real Bullet bodies: the floor holds a fighter, walls and
// crates stop one that walks into them, the spawn points stand clear on the floor and the
// camera's bounds lie over the walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "World.h"
#include "brawler/ArenaBuilder.h"
#include "physics/Colliders.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld3D.h"
#include "physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec3;
namespace Arena = GangFighter::Arena;

constexpr float kStep = 0.02f;
/// Faster than a fighter walks (3 units/s), so a wall that holds this holds a fighter.
constexpr float kPushSpeed = 6.0f;

// Walks its upright body along `direction` at kPushSpeed, as a fighter's controller does.
class Walker : public engine::Component {
  public:
    Vec3 direction{0.0f};
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody>();
        body->SetVelocity(direction * kPushSpeed + Vec3(0.0f, body->velocity().y, 0.0f));
    }
};

// The footprint of a box on the floor: how far a point is from it along the ground.
float GroundDistance(const Arena::Box& box, float x, float z) {
    const float dx = std::max({0.0f, box.min.x - x, x - box.max.x});
    const float dz = std::max({0.0f, box.min.z - z, z - box.max.z});
    return std::hypot(dx, dz);
}

// How far apart two footprints are: 0 when they touch or overlap.
float Gap(const Arena::Box& a, const Arena::Box& b) {
    const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
    const float dz = std::max({0.0f, a.min.z - b.max.z, b.min.z - a.max.z});
    return std::hypot(dx, dz);
}

class BrawlerArenaTest : public ::testing::Test {
  protected:
    // A fighter-sized capsule with its feet at `feet`, kept upright.
    Walker& AddFighter(const Vec3& feet) {
        GameObject& fighter = world.CreateObject("Fighter");
        fighter.transform().SetPosition(feet);
        auto& capsule = fighter.AddComponent<engine::CapsuleCollider>();
        capsule.radius = Arena::kFighterRadius;
        capsule.height = Arena::kFighterHeight;
        capsule.center = {0.0f, Arena::kFighterHeight * 0.5f, 0.0f};
        auto& body = fighter.AddComponent<engine::Rigidbody>();
        body.mass = 70.0f;
        body.constraints = engine::RigidbodyConstraints::FreezeRotation;
        return fighter.AddComponent<Walker>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kStep);
    }

    engine::World world;
    GangFighter::BrawlerArena arena = GangFighter::BuildArena(world);
};

TEST_F(BrawlerArenaTest, WallsAndCratesAreStaticSolidsAsTheNumbersPlaceThem) {
    ASSERT_EQ(arena.walls.size(), Arena::kWalls.size());
    ASSERT_EQ(arena.crates.size(), Arena::kCrates.size());
    std::vector<std::pair<GameObject*, Arena::Box>> solids;
    for (std::size_t i = 0; i < arena.walls.size(); ++i)
        solids.emplace_back(arena.walls[i].get(), Arena::kWalls[i]);
    for (std::size_t i = 0; i < arena.crates.size(); ++i)
        solids.emplace_back(arena.crates[i].get(), Arena::kCrates[i]);
    for (const auto& [object, box] : solids) {
        ASSERT_NE(object, nullptr);
        SCOPED_TRACE(object->name);
        const auto* collider = object->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger);
        EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "static";
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(object->transform().position()[axis], box.Centre()[axis], 1e-4f);
            EXPECT_NEAR(collider->size[axis], box.Size()[axis], 1e-4f);
        }
    }
    // Crates on the floor touch a wall or another crate, or leave a fighter room to walk by.
    std::vector<Arena::Box> standing(Arena::kWalls.begin(), Arena::kWalls.end());
    for (const Arena::Box& crate : Arena::kCrates)
        if (crate.min.y <= Arena::kFloorTop) standing.push_back(crate);
    for (std::size_t i = Arena::kWalls.size(); i < standing.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const float gap = Gap(standing[i], standing[j]);
            EXPECT_TRUE(gap < 1e-3f || gap >= 1.5f)
                << "pieces " << i << " and " << j << ": " << gap;
        }
}

TEST_F(BrawlerArenaTest, TheFloorHoldsAFighterAndWallsAndCratesStopOneWalkingIntoThem) {
    // Dropped a little above a spawn point, it comes to stand on the floor.
    Walker& standing = AddFighter(Arena::kSpawnPoints[0] + Vec3(0.0f, 0.5f, 0.0f));
    Steps(100);
    EXPECT_NEAR(standing.transform().position().y, Arena::kFloorTop, 0.05f);
    world.Destroy(standing.gameObject());

    struct Push {
        std::string what;
        Vec3 start;
        Vec3 direction;
        int axis;
        float limit;  // the solid's face the capsule's side must not pass
    };
    std::vector<Push> pushes{
        {"north wall", {-2.5f, 0.0f, 12.0f}, {0, 0, 1}, 2, Arena::kHalfSize},
        {"south wall", {-3.0f, 0.0f, -12.0f}, {0, 0, -1}, 2, -Arena::kHalfSize},
        {"east wall", {12.0f, 0.0f, -3.0f}, {1, 0, 0}, 0, Arena::kHalfSize},
        {"west wall", {-12.0f, 0.0f, 6.0f}, {-1, 0, 0}, 0, -Arena::kHalfSize},
    };
    // Each crate on the floor from a side with room to start, walking at its middle.
    for (std::size_t i = 0; i < Arena::kCrates.size(); ++i) {
        const Arena::Box& crate = Arena::kCrates[i];
        if (crate.min.y > Arena::kFloorTop) continue;
        const Vec3 centre = crate.Centre();
        bool found = false;
        for (int axis : {2, 0})
            for (float side : {-1.0f, 1.0f}) {
                if (found) continue;
                Vec3 start{centre.x, 0.05f, centre.z};
                const float face = side < 0 ? crate.min[axis] : crate.max[axis];
                start[axis] = face + side * (Arena::kFighterRadius + 1.5f);
                const float room = Arena::kHalfSize - Arena::kFighterRadius - 0.05f;
                const bool inside = std::abs(start.x) < room && std::abs(start.z) < room;
                const bool clear = std::all_of(
                    Arena::kCrates.begin(), Arena::kCrates.end(), [&](const Arena::Box& other) {
                        return GroundDistance(other, start.x, start.z) > 1.0f;
                    });
                if (!inside || !clear) continue;
                Vec3 direction{0.0f};
                direction[axis] = -side;
                pushes.push_back({"crate " + std::to_string(i), start, direction, axis, face});
                found = true;
            }
        EXPECT_TRUE(found) << "crate " << i << " can be walked up to";
    }
    for (const Push& push : pushes) {
        SCOPED_TRACE(push.what);
        Walker& walker = AddFighter(push.start);
        walker.direction = push.direction;
        Steps(150);  // three seconds, far more than the walk there takes
        const Vec3 at = walker.transform().position();
        const float side = push.direction[push.axis];
        const float front = at[push.axis] + side * Arena::kFighterRadius;
        EXPECT_LE(side * (front - push.limit), 0.02f) << "went through, at " << at[push.axis];
        EXPECT_GE(side * (front - push.limit), -0.1f) << "stopped short, at " << at[push.axis];
        EXPECT_NEAR(at.y, Arena::kFloorTop, 0.05f) << "stands on the floor";
        world.Destroy(walker.gameObject());
        Steps(1);
    }
}

TEST_F(BrawlerArenaTest, SpawnPointsStandOnTheFloorInsideTheWallsApartAndClearOfCrates) {
    ASSERT_EQ(arena.spawnPoints.size(), 4u);
    for (std::size_t i = 0; i < arena.spawnPoints.size(); ++i) {
        SCOPED_TRACE("spawn point " + std::to_string(i));
        const GameObject* spawn = arena.spawnPoints[i].get();
        ASSERT_NE(spawn, nullptr);
        EXPECT_EQ(spawn->GetComponent<engine::Collider>(), nullptr) << "a bare place";
        const Vec3 at = spawn->transform().position();
        EXPECT_EQ(at, Arena::kSpawnPoints[i]);
        EXPECT_LT(std::abs(at.x), Arena::kHalfSize - 2.0f);
        EXPECT_LT(std::abs(at.z), Arena::kHalfSize - 2.0f);
        // The floor lies just under the feet.
        engine::RaycastHit hit;
        ASSERT_TRUE(world.services().Get<engine::PhysicsWorld3D>().Raycast(
            at + Vec3(0.0f, 1.0f, 0.0f), {0, -1, 0}, 5.0f, engine::LayerMask::kDefaultRaycastLayers,
            engine::QueryTriggerInteraction::Ignore, &hit));
        EXPECT_EQ(hit.gameObject, arena.floor.get());
        EXPECT_NEAR(hit.point.y, Arena::kFloorTop, 1e-3f);
        EXPECT_GT(at.y, Arena::kFloorTop);
        EXPECT_LT(at.y, Arena::kFloorTop + 0.1f);
        for (const Arena::Box& crate : Arena::kCrates)
            EXPECT_GE(GroundDistance(crate, at.x, at.z), 3.0f);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(glm::distance(at, Arena::kSpawnPoints[j]), 12.0f) << "from " << j;
        // The game camera starts behind it inside its bounds.
        const Vec3 camera = at + Arena::kCameraOffset;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(camera[axis], Arena::kCameraBounds.min[axis]) << "axis " << axis;
            EXPECT_LE(camera[axis], Arena::kCameraBounds.max[axis]) << "axis " << axis;
        }
    }
}

TEST_F(BrawlerArenaTest, TheStraightWayBetweenAnyTwoSpawnPointsPassesClearOfCrates) {
    // A fighter (or a bot) walks from one spawn point straight at another's: the way is open
    // at its width, with a metre more either side for a heading a few degrees off.
    constexpr float kAimRoom = 1.0f;
    constexpr int kSamples = 2000;  // about a centimetre apart on the longest way
    for (std::size_t i = 0; i < Arena::kSpawnPoints.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const Vec3 from = Arena::kSpawnPoints[i];
            const Vec3 to = Arena::kSpawnPoints[j];
            for (std::size_t c = 0; c < Arena::kCrates.size(); ++c) {
                const Arena::Box& crate = Arena::kCrates[c];
                if (crate.min.y > Arena::kFloorTop + Arena::kFighterHeight) continue;
                float nearest = GroundDistance(crate, from.x, from.z);
                for (int k = 1; k <= kSamples; ++k) {
                    const Vec3 at = glm::mix(from, to, static_cast<float>(k) / kSamples);
                    nearest = std::min(nearest, GroundDistance(crate, at.x, at.z));
                }
                EXPECT_GE(nearest, Arena::kFighterRadius + kAimRoom)
                    << "spawn points " << j << " and " << i << ", crate " << c;
            }
        }
}

TEST_F(BrawlerArenaTest, TheCameraBoundsLieOverTheWallsEachLowerBelowItsUpper) {
    const struct {
        const char* name;
        GameObject* low;
        GameObject* high;
        int axis;
    } bounds[] = {{"x", arena.minPX.get(), arena.maxPX.get(), 0},
                  {"y", arena.minPY.get(), arena.maxPY.get(), 1},
                  {"z", arena.minPZ.get(), arena.maxPZ.get(), 2}};
    for (const auto& bound : bounds) {
        SCOPED_TRACE(bound.name);
        ASSERT_NE(bound.low, nullptr);
        ASSERT_NE(bound.high, nullptr);
        const float low = bound.low->transform().position()[bound.axis];
        const float high = bound.high->transform().position()[bound.axis];
        EXPECT_LT(low, high);
        if (bound.axis == 1) {
            // Above the walls and below the sky's open air the camera looks down from.
            EXPECT_GT(low, Arena::kFloorTop);
            EXPECT_LE(low, Arena::kCameraOffset.y);
            EXPECT_GE(high, Arena::kCameraOffset.y + Arena::kWallHeight);
        } else {
            // Over the arena and its walls, never beyond them.
            EXPECT_GE(low, -Arena::kOuterHalfSize);
            EXPECT_LE(high, Arena::kOuterHalfSize);
            EXPECT_LE(low, -Arena::kHalfSize);
            EXPECT_GE(high, Arena::kHalfSize);
        }
    }
    ASSERT_NE(arena.inicialCamPos.get(), nullptr);
    EXPECT_EQ(arena.inicialCamPos->transform().position(),
              Arena::kSpawnPoints[0] + Arena::kCameraOffset);
    EXPECT_TRUE(static_cast<bool>(arena.camFollowPref));
    ASSERT_NE(arena.lobbyCamera.get(), nullptr);
    ASSERT_NE(arena.sun.get(), nullptr);
    ASSERT_NE(arena.fill.get(), nullptr);
}

}  // namespace
