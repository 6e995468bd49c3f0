// Ray and sphere casts against layer masks and triggers, from inside the caster's own capsule.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsKit.h"
#include "World.h"
#include "log/Log.h"
#include "physics/LayerMask.h"
#include "physics/Physics.h"

namespace {

using engine::QueryTriggerInteraction;
using engine::Vec3;

// A fighter's capsule standing on the ground at the origin (feet at y 0, head at y 2); a
// trigger gate from x 4.5 to 5.5 and a wall from x 9.5, both "Obstacle"; behind the fighter a
// box on "Ignore Raycast" from x -9.5.
class CastScene : public testing::Test {
  protected:
    // Runs before each TEST_F on a fresh fixture, so a wall moved by one test is back in place for
    // the next. The layer names come first because NameToLayer answers -1 for a name that has not
    // been defined.
    void SetUp() override {
        engine::LayerMask::Define(8, "Ground");
        engine::LayerMask::Define(9, "Obstacle");
        physicstest::MakeFloor(world).layer = engine::LayerMask::NameToLayer("Ground");
        caster = &world.CreateObject("Caster");
        auto& capsule = caster->AddComponent<engine::CapsuleCollider>();
        // The object stays at the origin and only the capsule is raised, which puts its top at y
        // 2. A ray down from y 5 therefore meets it after 3 units.
        capsule.center = {0, 1, 0};
        auto& body = caster->AddComponent<engine::Rigidbody>();
        // The caster is a dynamic body, so without this the step below could tip the capsule and
        // shift the distances the cases expect.
        body.constraints = engine::RigidbodyConstraints::FreezeRotation;
        const int obstacle = engine::LayerMask::NameToLayer("Obstacle");
        engine::GameObject& gate = physicstest::MakeStaticBox(world, "Gate", {5, 2, 0}, {1, 4, 4});
        gate.GetComponent<engine::BoxCollider>()->isTrigger = true;
        gate.layer = obstacle;
        physicstest::MakeStaticBox(world, "Wall", {10, 2, 0}, {1, 4, 4}).layer = obstacle;
        physicstest::MakeStaticBox(world, "Hidden", {-10, 2, 0}, {1, 4, 4}).layer =
            engine::LayerMask::kIgnoreRaycastLayer;
        physicstest::Steps(world, 1);
    }

    engine::World world;
    // Points at an object made by the world member; the fixture never frees it. It also serves as
    // the object that casts are told to skip.
    engine::GameObject* caster = nullptr;
};

// One cast and its expected answer. The radius picks the kind of cast, and the distance is not
// read when no hit is expected.
struct CastCase {
    const char* name;
    Vec3 origin;
    // Of unit length in each row, because the expected hit point is computed as origin + direction
    // * distance.
    Vec3 direction;
    float radius;  // 0: a ray
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    bool ignoreCaster;
    const char* expected;  // empty: no hit
    // For a sphere this is how far its centre travels, not how far away the surface is. With
    // radius 0.5 and a wall face at 9.5, the centre stops at 9.0.
    float distance;
};

TEST_F(CastScene, FindTheFirstColliderTheirRulesAllow) {
    const int all = engine::LayerMask::kAllLayers;
    const int usual = engine::LayerMask::kDefaultRaycastLayers;
    const int ground = engine::LayerMask::GetMask({"Ground"});
    const int obstacle = engine::LayerMask::GetMask({"Obstacle"});
    const float far = engine::Physics::kInfinity;
    const auto collide = QueryTriggerInteraction::Collide;
    const auto ignore = QueryTriggerInteraction::Ignore;
    // Neighbouring rows mostly differ in one field, so a failing row points at one rule. Sphere
    // distances subtract the radius: from x 5 with radius 0.5, the wall at 9.5 is 9.5 - 0.5 - 5 =
    // 4 away, and from y 1 with radius 0.25 the floor is 0.75 away. The short ray ends at x 4,
    // half a unit before the gate.
    const CastCase cases[] = {
        {"ground ray from inside the capsule, ignoring the caster",
         {0, 0.1f, 0},
         {0, -1, 0},
         0,
         1,
         usual,
         collide,
         true,
         "Floor",
         0.1f},
        {"the same ray without ignoring: it starts inside the capsule, which it cannot hit",
         {0, 0.1f, 0},
         {0, -1, 0},
         0,
         1,
         usual,
         collide,
         false,
         "Floor",
         0.1f},
        {"a ray from above meets the caster's head",
         {0, 5, 0},
         {0, -1, 0},
         0,
         far,
         usual,
         collide,
         false,
         "Caster",
         3},
        {"... and passes it when told to ignore the caster",
         {0, 5, 0},
         {0, -1, 0},
         0,
         far,
         usual,
         collide,
         true,
         "Floor",
         5},
        {"on Obstacle, triggers count: the gate",
         {0, 1, 0},
         {1, 0, 0},
         0,
         far,
         obstacle,
         collide,
         true,
         "Gate",
         4.5f},
        {"on Obstacle, triggers ignored: the wall",
         {0, 1, 0},
         {1, 0, 0},
         0,
         far,
         obstacle,
         ignore,
         true,
         "Wall",
         9.5f},
        {"too short to reach the gate", {0, 1, 0}, {1, 0, 0}, 0, 4, obstacle, collide, true, "", 0},
        {"on Ground only, nothing ahead",
         {0, 1, 0},
         {1, 0, 0},
         0,
         far,
         ground,
         collide,
         true,
         "",
         0},
        {"the usual mask skips Ignore Raycast",
         {0, 1, 0},
         {-1, 0, 0},
         0,
         far,
         usual,
         collide,
         true,
         "",
         0},
        {"every layer includes it",
         {0, 1, 0},
         {-1, 0, 0},
         0,
         far,
         all,
         collide,
         true,
         "Hidden",
         9.5f},
        {"a sphere stops its radius short of the wall",
         {0, 1, 0},
         {1, 0, 0},
         0.5f,
         far,
         obstacle,
         ignore,
         true,
         "Wall",
         9.0f},
        {"a sphere meets the gate when triggers count",
         {0, 1, 0},
         {1, 0, 0},
         0.5f,
         far,
         obstacle,
         collide,
         true,
         "Gate",
         4.0f},
        {"a sphere that starts inside the gate passes out of it to the wall",
         {5, 1, 0},
         {1, 0, 0},
         0.5f,
         far,
         obstacle,
         collide,
         true,
         "Wall",
         4.0f},
        {"a sphere from inside the capsule, not told to ignore it, finds the ground",
         {0, 1, 0},
         {0, -1, 0},
         0.25f,
         far,
         usual,
         collide,
         false,
         "Floor",
         0.75f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RaycastHit hit;
        // A null pointer means that no object is skipped.
        const engine::GameObject* skip = c.ignoreCaster ? caster : nullptr;
        // Rays and spheres go through different functions but share the mask, trigger and skip
        // rules, so both are held to the same table.
        const bool found =
            c.radius > 0
                ? engine::Physics::SphereCast(c.origin, c.radius, c.direction, c.maxDistance,
                                              c.mask, c.triggers, &hit, skip)
                : engine::Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers,
                                           &hit, skip);
        // Comparing as std::string compares the text; two const char pointers would compare
        // addresses. The assertion ends the test on a mismatch, so the hit is never read after an
        // unexpected miss.
        ASSERT_EQ(found, std::string(c.expected) != "");
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
        // A ray going down (0, -1, 0) onto a floor with normal (0, 1, 0) gives -1. A normal
        // pointing into the surface would give a positive value.
        EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f);  // faces the caster
        // Only a ray's hit point lies at the travelled distance along its line. A sphere's centre
        // stops at x 9.0 while it touches the wall at 9.5.
        if (c.radius == 0) {
            EXPECT_LT(glm::distance(hit.point, c.origin + c.direction * c.distance), 2e-3f);
        }
    }
}

// No step runs between the move and the cast, so the query itself must see the new position. The
// face is then at 7 - 0.5 = 6.5. Triggers are ignored because the gate at 4.5 shares the Obstacle
// layer and would be hit first.
TEST_F(CastScene, SeeAColliderWhereCodeJustMovedIt) {
    world.Find("Wall")->transform().SetPosition({7, 2, 0});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 1, 0}, {1, 0, 0}, engine::Physics::kInfinity,
                                         engine::LayerMask::GetMask({"Obstacle"}),
                                         QueryTriggerInteraction::Ignore, &hit, caster));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST_F(CastScene, NameTheChildColliderOfACompoundBodyThatWasHit) {
    // A kinematic cart at x 3 with a box at each end, out of the other casts' way at z 6.
    engine::GameObject& cart = world.CreateObject("Cart");
    cart.transform().SetPosition({3, 1, 6});
    // The body sits on the parent and the colliders on its children, so a hit has to name the
    // child as its object and the parent's body as its rigidbody.
    cart.AddComponent<engine::Rigidbody>().isKinematic = true;
    for (const float x : {-1.0f, 1.0f}) {
        engine::GameObject& end =
            world.CreateObject(x < 0 ? "CartNear" : "CartFar", &cart.transform());
        end.transform().localPosition = {x, 0, 0};
        end.AddComponent<engine::BoxCollider>();
    }
    // The end boxes are centred at x 2 and 4, with faces half a unit out. From x 0 the near face
    // at 1.5 is met first; from x 10 the far face at 4.5 is 5.5 away.
    const struct {
        Vec3 origin;
        Vec3 direction;
        const char* expected;
        float distance;
    } cases[] = {{{0, 1, 6}, {1, 0, 0}, "CartNear", 1.5f},
                 {{10, 1, 6}, {-1, 0, 0}, "CartFar", 5.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(c.origin, c.direction, 20.0f,
                                             engine::LayerMask::kAllLayers,
                                             QueryTriggerInteraction::Ignore, &hit));
        EXPECT_EQ(hit.gameObject->name, c.expected);
        EXPECT_EQ(hit.rigidbody, cart.GetComponent<engine::Rigidbody>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

TEST(LayerMask, NamesLayersAndBuildsMasksFromNames) {
    using engine::LayerMask;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");

    LayerMask::Define(20, "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 20);
    // An unknown name adds no bit to the mask and does not spoil the others.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Default", "Nowhere"}), (1 << 20) | 1);
    LayerMask::Define(31, "Sky");
    // Layer 31 is the sign bit of an int, so this mask is negative. Code that tests masks must
    // compare with zero, not ask whether they are greater than zero.
    EXPECT_EQ(LayerMask::GetMask({"Sky"}), static_cast<int>(1u << 31));

    LayerMask::Define(21, "Water");  // a name moves to its new layer
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 21);
    // Moving the name leaves its old layer without one, so a name belongs to one layer at a time.
    EXPECT_EQ(LayerMask::LayerToName(20), "");

    // Has to exist before the three refused calls below, whose messages it counts.
    engine::LogCapture log;
    LayerMask::Define(0, "Ground");  // the built-in names stay
    // Refused for the name, not the number: layer 22 is free to use, but this name belongs to
    // layer 2.
    LayerMask::Define(22, "Ignore Raycast");
    LayerMask::Define(32, "Beyond");  // there are 32 layers
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Beyond"), -1);
    EXPECT_EQ(log.CountContaining("cannot name layer"), 3);
}

}  // namespace
