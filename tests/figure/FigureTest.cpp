// The humanoid as built: bones under the root with the origin at the feet, its looks with
// their head pieces, and the one switch that hides every part.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "figure/Figure.h"
#include "figure/PoseClips.h"
#include "render/MeshRenderer.h"

namespace {

using engine::Bone;
using engine::GameObject;
using engine::MeshRenderer;

// Builds a figure under a fresh root for each test and checks the finished tree: bone parents and
// positions, colours and head pieces for each look, refusal of bad look numbers, the hide switch,
// and a pose written and read back. The tests share only the fixture's world and root object, so
// each calls BuildFigure itself before it asks for bones. RenderersUnder walks the tree with its
// own stack and leaves both the order and the enabled flag to its caller, which is why the hide
// test filters and sorts what it gets.
std::vector<MeshRenderer*> RenderersUnder(GameObject& root) {
    std::vector<MeshRenderer*> found;
    std::vector<GameObject*> open{&root};
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        for (MeshRenderer* r : o->GetComponents<MeshRenderer>()) found.push_back(r);
        for (engine::Transform* child : o->transform().children())
            open.push_back(&child->gameObject());
    }
    return found;
}

// The lowest point of a box part in world space (the feet are boxes).
float LowestCorner(const MeshRenderer& box) {
    // Each of the unit cube's eight corners goes through the whole matrix, so a tilted or scaled
    // foot is measured by the corner that really hangs lowest, not by its centre.
    const engine::Mat4 m = box.transform().localToWorldMatrix();
    float lowest = 1e9f;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                lowest = std::min(lowest, (m * engine::Vec4(x, y, z, 1)).y);
    return lowest;
}

class FigureTest : public ::testing::Test {
  protected:
    // Declared before root, whose initializer creates its object in this world; members are
    // initialized in the order they are declared.
    engine::World world;
    GameObject& root = world.CreateObject("Fighter");
};

TEST_F(FigureTest, BonesFormAHumanHierarchyStandingOnTheOriginAndFacingForward) {
    // Off the origin on purpose: a bone placed without regard to the root would miss the x checks
    // below, which expect the head at 3 and the hands at least 0.2 to either side of it.
    root.transform().localPosition = {3, 0, -2};
    engine::Figure& figure = engine::BuildFigure(root);
    for (Bone b : engine::AllBones()) {
        // An ASSERT, because the following lines dereference the bone.
        ASSERT_NE(figure.bone(b), nullptr) << engine::BoneName(b);
        EXPECT_EQ(figure.bone(b)->gameObject().name, engine::BoneName(b));
        // The parent in the layout is asked for only when the bone has one; a bone without a
        // parent must hang directly under the root.
        const engine::Transform* expectedParent =
            engine::HasParentBone(b) ? figure.bone(engine::Layout(b).parent) : &root.transform();
        EXPECT_EQ(figure.bone(b)->parent(), expectedParent) << engine::BoneName(b);
    }
    // The soles touch the ground the root stands on; the head is on top, the eyes in front.
    for (Bone foot : {Bone::FootL, Bone::FootR}) {
        const GameObject* mesh =
            figure.boneObject(foot)->FindChild(std::string(engine::BoneName(foot)) + ".Mesh");
        ASSERT_NE(mesh, nullptr);
        // Comparing with a plain 0 works because the root was placed at height 0; the soles may
        // miss the ground by 5 mm.
        EXPECT_NEAR(LowestCorner(*mesh->GetComponent<MeshRenderer>()), 0.0f, 0.005f);
    }
    const engine::Vec3 head = figure.bone(Bone::Head)->position();
    EXPECT_GT(head.y, 1.4f);
    EXPECT_NEAR(head.x, 3.0f, 1e-4f);
    // The root is not turned, so world +z is the figure's forward direction.
    EXPECT_GT(figure.boneObject(Bone::Head)->FindChild("EyeL")->transform().position().z,
              head.z + 0.05f);
    // Its right is +x: the right hand and foot are on that side.
    EXPECT_GT(figure.bone(Bone::HandR)->position().x, 3.2f);
    EXPECT_LT(figure.bone(Bone::HandL)->position().x, 2.8f);
    EXPECT_GT(figure.bone(Bone::FootR)->position().x, figure.bone(Bone::FootL)->position().x);
}

TEST_F(FigureTest, EachLookColoursThePartsByRoleAndShowsOnlyItsOwnHeadPiece) {
    engine::Figure& figure = engine::BuildFigure(root);
    GameObject& head = *figure.boneObject(Bone::Head);
    // The names run parallel to kinds, and the accent check below also indexes them by the enum's
    // number. Their order must therefore follow the numbering of HeadPiece.
    const char* pieces[] = {"Helmet", "Hood", "Crest", "Hair"};
    const engine::HeadPiece kinds[] = {engine::HeadPiece::Helmet, engine::HeadPiece::Hood,
                                       engine::HeadPiece::Crest, engine::HeadPiece::Hair};
    for (int look = 0; look < engine::FigureLookCount(); ++look) {
        // The looks go onto one and the same figure in turn, so a head piece left on by the
        // previous look is caught as well.
        figure.ApplyLook(look);
        const engine::FigureLook& wanted = engine::FigureLookAt(look);
        EXPECT_EQ(figure.look(), look);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(head.FindChild(pieces[p])->GetComponent<MeshRenderer>()->enabled,
                      kinds[p] == wanted.headPiece)
                << pieces[p] << " with look " << look;
        }
        const auto colourOf = [&](Bone bone) {
            const std::string name = std::string(engine::BoneName(bone)) + ".Mesh";
            return figure.boneObject(bone)
                ->FindChild(name)
                ->GetComponent<MeshRenderer>()
                ->material.color;
        };
        EXPECT_EQ(colourOf(Bone::Head), wanted.skin);
        EXPECT_EQ(colourOf(Bone::Chest), wanted.shirt);
        EXPECT_EQ(colourOf(Bone::UpperLegL), wanted.trousers);
        EXPECT_EQ(colourOf(Bone::FootR), wanted.shoes);
        EXPECT_EQ(head.FindChild(pieces[static_cast<int>(wanted.headPiece)])
                      ->GetComponent<MeshRenderer>()
                      ->material.color,
                  wanted.accent);
    }
    // The looks differ in their outline, not only in colour.
    std::vector<engine::HeadPiece> used;
    for (int look = 0; look < engine::FigureLookCount(); ++look)
        used.push_back(engine::FigureLookAt(look).headPiece);
    // std::unique drops only neighbouring duplicates, so equal pieces must first be brought
    // together. Helmet, Hood, Helmet would pass unsorted; sorted, the returned iterator stops
    // short of the end and the check fails.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::unique(used.begin(), used.end()), used.end());
}

TEST_F(FigureTest, ALookOutsideTheListFailsAndChangesNothing) {
    // Starts from look 2 so that a failed call which fell back to look 0 would show.
    engine::Figure& figure = engine::BuildFigure(root, 2);
    // The nearest bad numbers on either side of the valid range 0 to count - 1.
    for (int bad : {-1, engine::FigureLookCount()}) {
        EXPECT_THROW(figure.ApplyLook(bad), std::out_of_range) << bad;
        EXPECT_EQ(figure.look(), 2);
    }
    GameObject& other = world.CreateObject("Other");
    EXPECT_THROW(engine::BuildFigure(other, 99), std::out_of_range);
    // The look has to be checked before the first bone is created, or a failed build would leave
    // half a figure under the object.
    EXPECT_TRUE(other.transform().children().empty()) << "nothing is built for a bad look";
}

TEST_F(FigureTest, OneSwitchHidesEveryPartAndShowingAgainKeepsTheLook) {
    engine::Figure& figure = engine::BuildFigure(root, 1);
    const auto shown = [&] {
        std::vector<std::string> names;
        for (MeshRenderer* r : RenderersUnder(root))
            if (r->enabled) names.push_back(r->gameObject().name);
        // Sorted so that the lists compare by content and not by the order of the walk; repeated
        // names stay in, so the number of parts counts too.
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = shown();
    EXPECT_GE(before.size(), engine::kBoneCount);
    figure.SetRenderersVisible(false);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(figure.renderersVisible());
    figure.ApplyLook(0);  // a new look while hidden stays hidden
    EXPECT_TRUE(shown().empty());
    // Look 1 comes back while the figure is still hidden, so the final list matches only if hiding
    // is kept apart from the look's own choice of head piece. Switching every renderer on would
    // add the other pieces.
    figure.ApplyLook(1);
    figure.SetRenderersVisible(true);
    EXPECT_EQ(shown(), before);
}

TEST_F(FigureTest, APoseSetBySomeoneIsReadBackAsItWasGiven) {
    engine::Figure& figure = engine::BuildFigure(root);
    engine::Pose pose = engine::SampleClip(engine::Clip::Kick, 0.4f);
    figure.ApplyPose(pose);
    const engine::Pose back = figure.CurrentPose();
    EXPECT_LT(engine::LargestTurnBetween(pose, back), 0.01f);
    // Compared on its own because the line above measures only how far bones are turned, and the
    // height of the hips is not a turn.
    EXPECT_FLOAT_EQ(back.hipsHeight, pose.hipsHeight);
}

}  // namespace
