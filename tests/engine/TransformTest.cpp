// The transform hierarchy: world pose from the parents, reparenting, moving in local axes.
#include <gtest/gtest.h>

#include "GameObject.h"
#include "World.h"
#include "log/Log.h"

namespace {

using engine::Quat;
using engine::Vec3;

// The distance between the points is compared, so one tolerance covers the three axes together,
// and a failure prints the whole point instead of a bare number.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Rotations are equal when they turn every axis the same way (q and -q are one rotation).
void ExpectSameRotation(const Quat& actual, const Quat& expected, const char* what) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between the
    // rotations. The tolerance of 1e-4 therefore lets through a difference of up to about 1.6
    // degrees.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f) << what;
}

TEST(Transform, AChildsWorldPoseComesFromItsMovedRotatedScaledParent) {
    struct Case {
        const char* what;
        Vec3 parentPosition;
        float parentYaw;  // degrees about up
        Vec3 parentScale;
        Vec3 childLocal;
        Vec3 childWorld;
    };
    // The expected position is the local one scaled, then turned, then moved. In "scaled", (0,0,1)
    // doubles to (0,0,2), a quarter turn about up takes it to (2,0,0), and the parent's (10,0,0)
    // makes it (12,0,0).
    const Case cases[] = {
        {"moved only", {10, 0, 0}, 0, {1, 1, 1}, {0, 0, 1}, {10, 0, 1}},
        {"turned a quarter left", {10, 0, 0}, 90, {1, 1, 1}, {0, 0, 1}, {11, 0, 0}},
        {"turned half round", {0, 5, 0}, 180, {1, 1, 1}, {1, 0, 2}, {-1, 5, -2}},
        {"scaled", {10, 0, 0}, 90, {2, 2, 2}, {0, 0, 1}, {12, 0, 0}},
        {"scaled unevenly", {0, 0, 0}, 0, {1, 3, 1}, {0, 1, 0}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::GameObject& parent = world.CreateObject("Parent");
        parent.transform().localPosition = c.parentPosition;
        parent.transform().localRotation = engine::AngleAxis(c.parentYaw, engine::kUp);
        parent.transform().localScale = c.parentScale;
        engine::GameObject& child = world.CreateObject("Child", &parent.transform());
        child.transform().localPosition = c.childLocal;
        // The child's own turn must leave its position alone. It is about another axis than the
        // parent's, so where the parent is turned a quarter, multiplying the two rotations in the
        // wrong order gives a different result and fails.
        child.transform().localRotation = engine::AngleAxis(30.0f, engine::kRight);

        ExpectNear(child.transform().position(), c.childWorld, c.what);
        ExpectSameRotation(
            child.transform().rotation(),
            engine::AngleAxis(c.parentYaw, engine::kUp) * engine::AngleAxis(30.0f, engine::kRight),
            c.what);
        // Setting the world position back gives the same local one.
        child.transform().SetPosition(c.childWorld);
        // The way back undoes the steps in reverse: for "scaled", (12,0,0) less the parent's
        // position is (2,0,0), turned back it is (0,0,2), and divided by the scale it is (0,0,1)
        // again.
        ExpectNear(child.transform().localPosition, c.childLocal, c.what);
    }
}

// The parent is moved, turned and scaled all at once, so a reparenting that forgets one of the
// three ends up at a wrong position.
TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    for (const bool keepWorld : {true, false}) {
        engine::World world;
        engine::GameObject& base = world.CreateObject("Base");
        base.transform().localPosition = {5, 0, 5};
        base.transform().localRotation = engine::AngleAxis(90.0f, engine::kUp);
        base.transform().localScale = Vec3(2.0f);
        engine::GameObject& item = world.CreateObject("Item");
        item.transform().localPosition = {1, 2, 3};
        const Quat turned = engine::Euler(0, 45, 0);
        item.transform().localRotation = turned;

        // Keeping the world pose means working out a new local one. (1,2,3) less (5,0,5) is
        // (-4,2,-2), turned back a quarter it is (2,2,-4), and halved it is (1,1,-2). Without
        // `keepWorld` the local values stay as they are and the item jumps.
        item.transform().SetParent(&base.transform(), keepWorld);
        ASSERT_EQ(item.transform().parent(), &base.transform());
        ASSERT_EQ(base.transform().children().size(), 1u);
        if (keepWorld) {
            ExpectNear(item.transform().position(), {1, 2, 3}, "kept world position");
            ExpectSameRotation(item.transform().rotation(), turned, "kept world rotation");
        } else {
            ExpectNear(item.transform().localPosition, {1, 2, 3}, "kept local position");
            // (1,2,3) scaled by 2 and turned a quarter about up is (6,4,-2), then moved.
            ExpectNear(item.transform().position(), {11, 4, 3}, "moved with its new parent");
        }

        // Back to the root keeps the pose it has now.
        const Vec3 before = item.transform().position();
        // No second argument is given, and the pose is still expected to stay: keeping the world
        // pose is the default.
        item.transform().SetParent(nullptr);
        // Both ends of the link have to change: the item loses its parent, and the old parent
        // drops it from its children.
        EXPECT_TRUE(base.transform().children().empty());
        ExpectNear(item.transform().position(), before, "unparented");
    }
}

TEST(Transform, AParentCannotBecomeItsOwnDescendant) {
    engine::World world;
    engine::GameObject& a = world.CreateObject("A");
    engine::GameObject& b = world.CreateObject("B", &a.transform());
    engine::GameObject& c = world.CreateObject("C", &b.transform());
    a.transform().localPosition = {1, 0, 0};

    // The capture has to exist before the refused call, or the message would be logged with nobody
    // counting it.
    const engine::LogCapture log;
    a.transform().SetParent(&c.transform());  // would make a loop A -> B -> C -> A
    EXPECT_EQ(log.Count("cannot put A under C, which is inside it"), 1);
    // A refused call must leave both sides alone: A stays at the root, and C has not gained A as a
    // child.
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(c.transform().children().size(), 0u);
    // An object as its own parent is the shortest possible loop and is refused as well.
    a.transform().SetParent(&a.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    // B and C add no offset of their own, so C stands at A's (1,0,0) only while the chain from A
    // to C is still whole.
    ExpectNear(c.transform().position(), {1, 0, 0}, "the hierarchy is unchanged");
}

TEST(Transform, TranslateAndRotateWorkInLocalAxes) {
    engine::World world;
    engine::GameObject& tank = world.CreateObject("Tank");
    tank.transform().Rotate(engine::kUp, 90.0f);
    ExpectNear(tank.transform().forward(), {1, 0, 0}, "forward after a quarter turn");
    // Without a second argument the move follows the tank's own axes, so 2 along its z becomes 2
    // along world x after the quarter turn. Passing false, as in the next move, uses the world's
    // axes.
    tank.transform().Translate({0, 0, 2});
    ExpectNear(tank.transform().position(), {2, 0, 0}, "drove forward");
    tank.transform().Translate({0, 0, 2}, false);
    ExpectNear(tank.transform().position(), {2, 0, 2}, "moved along world z");
    // A turn about the local right axis tips the nose down, whatever way the tank faces.
    tank.transform().Rotate(engine::kRight, 90.0f);
    // The tank faces along world x here, so a turn about the world's right axis would leave
    // `forward` unchanged. Only a turn about the tank's own right axis brings it to (0,-1,0).
    ExpectNear(tank.transform().forward(), {0, -1, 0}, "nose down");
}

TEST(Transform, FindWalksAPathAndTriesEverySiblingOfTheSameName) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Root");
    world.CreateObject("Panel", &root.transform());  // no button in this one
    // The panel that holds the button has to be the second one. A search that gave up after the
    // first match for "Panel" would then return null.
    engine::GameObject& second = world.CreateObject("Panel", &root.transform());
    engine::GameObject& button = world.CreateObject("Button", &second.transform());
    // `FindChild` takes a path below the object it is called on, while `World::Find` begins with
    // the name of the root object itself.
    EXPECT_EQ(root.FindChild("Panel/Button"), &button);
    EXPECT_EQ(world.Find("Root/Panel/Button"), &button);
    EXPECT_EQ(root.FindChild("Panel/Missing"), nullptr);
}

}  // namespace
