// Line and ray casts: the first collider on the line among the layers asked for.
#include <gtest/gtest.h>

#include <string>

#include "Scene2D.h"
#include "log/Log.h"
#include "physics/LayerMask.h"
#include "physics2d/Physics2D.h"

namespace {

using engine::LayerMask;
using engine::Physics2D;
using engine::RaycastHit2D;
using physics2dtest::Vec2;

constexpr int kGroundLayer = 8;
// The cases below are built before any test names the layer, so they spell its mask out.
constexpr int kGround = 1 << kGroundLayer;

// Ground (layer "Ground") with its top at y = 0; a character standing on it, whose own box
// holds the start of its ground test; a crate on the default layer, with its top at y = 1;
// a marker on "Ignore Raycast"; and a trigger strip on the ground layer.
struct Level {
    engine::World world;
    engine::GameObject& ground = physics2dtest::Place(world, "Ground", {0.0f, -0.5f});
    engine::GameObject& character = physics2dtest::Place(world, "Character", {0.0f, 1.0f});
    engine::GameObject& crate = physics2dtest::Place(world, "Crate", {3.0f, 0.5f});
    engine::GameObject& marker = physics2dtest::Place(world, "Marker", {-3.0f, 0.5f});
    engine::GameObject& strip = physics2dtest::Place(world, "Strip", {6.0f, 0.5f});

    Level() {
        LayerMask::Define(kGroundLayer, "Ground");
        EXPECT_EQ(LayerMask::GetMask({"Ground"}), kGround);
        ground.layer = kGroundLayer;
        physics2dtest::AddBox(ground, {20.0f, 1.0f});
        physics2dtest::AddBody(character, 0.0f);
        physics2dtest::AddBox(character, {1.0f, 2.0f});
        physics2dtest::AddBox(crate, {1.0f, 1.0f});
        marker.layer = LayerMask::NameToLayer("Ignore Raycast");
        physics2dtest::AddBox(marker, {1.0f, 1.0f});
        strip.layer = kGroundLayer;
        physics2dtest::AddBox(strip, {1.0f, 1.0f}, {}, true);
    }
};

struct CastCase {
    std::string name;
    Vec2 start;
    Vec2 end;
    int mask;
    const char* hitName;  // null: nothing is hit
    Vec2 point;
    Vec2 normal;
    float distance;
};

class Linecast : public testing::TestWithParam<CastCase> {};

TEST_P(Linecast, FindsTheFirstColliderOfTheMask) {
    const CastCase& c = GetParam();
    Level level;
    const RaycastHit2D hit = Physics2D::Linecast(c.start, c.end, c.mask);
    if (!c.hitName) {
        EXPECT_FALSE(hit) << "hit " << hit.gameObject->name;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name, c.hitName);
    EXPECT_EQ(&hit.collider->gameObject(), hit.gameObject);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-5f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-5f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Linecast,
    testing::Values(
        // The ground test: from the character's centre (inside its own box) to its foot.
        CastCase{"GroundTestFromInsideTheCharacter",
                 {0, 1},
                 {0, -0.1f},
                 kGround,
                 "Ground",
                 {0, 0},
                 {0, 1},
                 1.0f},
        CastCase{"FootAboveTheGroundMisses", {0, 1}, {0, 0.2f}, kGround, nullptr, {}, {}, 0},
        CastCase{"OtherLayersAreIgnored", {3, 3}, {3, -1}, kGround, "Ground", {3, 0}, {0, 1}, 3.0f},
        CastCase{"EveryLayerFindsTheCrateFirst",
                 {3, 3},
                 {3, -1},
                 Physics2D::kAllLayers,
                 "Crate",
                 {3, 1},
                 {0, 1},
                 2.0f},
        CastCase{"SidewaysIntoTheCrate",
                 {1, 0.5f},
                 {5, 0.5f},
                 Physics2D::kDefaultRaycastLayers,
                 "Crate",
                 {2.5f, 0.5f},
                 {-1, 0},
                 1.5f},
        CastCase{"IgnoreRaycastIsSkippedByDefault",
                 {-3, 3},
                 {-3, -1},
                 Physics2D::kDefaultRaycastLayers,
                 "Ground",
                 {-3, 0},
                 {0, 1},
                 3.0f},
        CastCase{"TriggersCount", {6, 3}, {6, -1}, kGround, "Strip", {6, 1}, {0, 1}, 2.0f},
        // Starting inside a collider of the mask hits it where the line starts.
        CastCase{"FromInsideTheGround",
                 {0, -0.5f},
                 {0, -2},
                 kGround,
                 "Ground",
                 {0, -0.5f},
                 {0, 1},
                 0.0f},
        CastCase{"EmptyMaskHitsNothing", {3, 3}, {3, -1}, 0, nullptr, {}, {}, 0},
        CastCase{"UnknownLayerNameHitsNothing",
                 {3, 3},
                 {3, -1},
                 LayerMask::GetMask({"NoSuchLayer"}),
                 nullptr,
                 {},
                 {},
                 0},
        CastCase{"ALineOfNoLengthHitsOnlyWhatHoldsIt",
                 {3, 0.5f},
                 {3, 0.5f},
                 Physics2D::kAllLayers,
                 "Crate",
                 {3, 0.5f},
                 {0, 0},
                 0.0f}),
    [](const testing::TestParamInfo<CastCase>& param) { return param.param.name; });

TEST(Raycast, GoesAlongTheDirectionForTheDistance) {
    Level level;
    const RaycastHit2D near = Physics2D::Raycast({3, 3}, {0, -5}, 2.5f, Physics2D::kAllLayers);
    ASSERT_TRUE(near);
    EXPECT_EQ(near.gameObject, &level.crate);
    EXPECT_NEAR(near.fraction, 2.0f / 2.5f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({3, 3}, {0, -1}, 1.5f, Physics2D::kAllLayers));
    EXPECT_TRUE(Physics2D::Raycast({3, 3}, {0, -1}));  // as far as it goes, default layers
}

TEST(Raycast, ADirectionOfNoLengthIsAnErrorThatHitsNothing) {
    Level level;
    engine::LogCapture log;
    EXPECT_FALSE(Physics2D::Raycast({3, 3}, {0, 0}));
    EXPECT_TRUE(log.Contains("Raycast direction (0.000000, 0.000000) has no length"));
}

// Casts read the objects as they are now: layers, destroys and moves made during a frame.
TEST(Linecast, SeesChangesMadeEarlierInTheFrame) {
    Level level;
    const Vec2 above{3, 3};
    const Vec2 below{3, -1};
    std::string afterLayerChange;
    std::string afterDestroy;
    std::string afterMove;
    level.world.CreateObject("Script").AddComponent<physics2dtest::StepScript>([&](int) {
        const auto first = [&](int mask) {
            const RaycastHit2D hit = Physics2D::Linecast(above, below, mask);
            return hit ? hit.gameObject->name : std::string("nothing");
        };
        level.crate.layer = kGroundLayer;
        afterLayerChange = first(kGround);
        level.world.Destroy(level.crate);
        afterDestroy = first(Physics2D::kAllLayers);
        level.marker.transform().SetPosition({3.0f, 2.0f, 0.0f});
        afterMove = first(Physics2D::kAllLayers);
    });
    physics2dtest::Steps(level.world, 1);
    EXPECT_EQ(afterLayerChange, "Crate");
    EXPECT_EQ(afterDestroy, "Ground");
    EXPECT_EQ(afterMove, "Marker");
}

}  // namespace

// A cast as stepped sees the colliders where the last step left them: the same hit as a synced
// cast while nothing moved, not a move made since, and never a destroyed object.
TEST(Linecast, AsSteppedSeesTheLastStepsPosesAndNoDestroyedObject) {
    Level level;
    const Vec2 above{3, 3};
    const Vec2 below{3, -1};
    std::string beforeMove;
    std::string afterMove;
    std::string afterDestroy;
    std::string syncedAfterMove;
    level.world.CreateObject("Script").AddComponent<physics2dtest::StepScript>([&](int step) {
        const auto first = [&](bool synced) {
            const RaycastHit2D hit =
                synced ? Physics2D::Linecast(above, below, Physics2D::kAllLayers)
                       : Physics2D::LinecastAsStepped(above, below, Physics2D::kAllLayers);
            return hit ? hit.gameObject->name : std::string("nothing");
        };
        if (step != 2) return;
        beforeMove = first(false);
        level.marker.transform().SetPosition({3.0f, 2.0f, 0.0f});
        afterMove = first(false);
        level.world.Destroy(level.crate);
        afterDestroy = first(false);
        syncedAfterMove = first(true);
    });
    physics2dtest::Steps(level.world, 2);
    EXPECT_EQ(beforeMove, "Crate");
    EXPECT_EQ(afterMove, "Crate") << "the marker's move is not seen";
    EXPECT_EQ(afterDestroy, "Ground");
    EXPECT_EQ(syncedAfterMove, "Marker");
}
