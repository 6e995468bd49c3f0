// The ragdoll with real Bullet bodies: made from a figure's pose it falls, comes to rest on the
// floor within five seconds, never bends a joint past its human limits, and says where its
// hips lie; it wears the figure's look and goes when destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "figure/Figure.h"
#include "figure/PoseClips.h"
#include "figure/Ragdoll.h"
#include "physics/Colliders.h"
#include "physics/Joints.h"
#include "physics/PhysicsWorld3D.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"

namespace {

using engine::Bone;
using engine::Quat;
using engine::Vec3;

constexpr float kStep = 0.02f;  // one fixed step a frame

void MakeFloor(engine::World& world) {
    engine::GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
}

struct FallCase {
    const char* pose;
    engine::Clip clip;
    float phase;
    Vec3 at;
    float yaw;
};

// One 20 ms physics step lets a limb that slaps the floor swing past its limit for a step or
// two before the joint pulls it back, and a joint that carries the body's weight gives a little.
// These bounds allow that give; a joint that bends the wrong way, a limit taken from the wrong
// pose or a ragdoll that flies apart goes far beyond them.
constexpr float kGiveAtRest = 20.0f;
constexpr float kGiveOnImpact = 50.0f;
constexpr float kImpactDegrees = 20.0f;  // beyond this only briefly:
constexpr float kImpactShare = 0.03f;    // in at most this share of the joints' steps

TEST(Ragdoll, FallsFromAPoseSettlesWithinFiveSecondsAndKeepsItsJointsInsideTheirLimits) {
    const FallCase cases[] = {
        {"standing", engine::Clip::Idle, 0.0f, {0, 0, 0}, 0.0f},
        {"mid-punch, turned and away from the origin",
         engine::Clip::Punch,
         0.5f,
         {3, 0, -2},
         90.0f},
        {"mid-kick", engine::Clip::Kick, 0.45f, {-1, 0, 4}, -30.0f},
        {"hit", engine::Clip::Damage, 0.2f, {0, 0, 0}, 180.0f},
        {"jumping, a metre up", engine::Clip::Jump, 0.5f, {0, 1, 0}, 0.0f},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.pose);
        engine::World world;
        MakeFloor(world);
        engine::GameObject& fighter = world.CreateObject("Fighter");
        fighter.transform().SetPosition(c.at);
        fighter.transform().SetRotation(engine::AngleAxis(c.yaw, engine::kUp));
        engine::Figure& figure = engine::BuildFigure(fighter, 1);
        figure.ApplyPose(engine::SampleClip(c.clip, c.phase));

        engine::Ragdoll& ragdoll = engine::SpawnRagdoll(world, figure);
        // Made in the figure's pose, where the pose lies inside the limits.
        EXPECT_LT(glm::distance(ragdoll.hipsPosition(), figure.bone(Bone::Hips)->position()),
                  1e-4f);
        EXPECT_LT(glm::distance(ragdoll.boneObject(Bone::HandR)->transform().position(),
                                figure.bone(Bone::HandR)->position()),
                  c.clip == engine::Clip::Jump ? 0.5f : 1e-3f);
        const float startHeight = ragdoll.hipsPosition().y;
        float worst = 0.0f;
        Bone worstBone = Bone::Hips;
        int jointSteps = 0, pastImpactGive = 0;
        int steps = 0;
        bool settled = false;
        for (; steps < 250 && !settled; ++steps) {
            world.Frame(kStep);
            for (Bone b : engine::AllBones()) {
                if (!engine::HasParentBone(b)) continue;
                const float past = ragdoll.DegreesPastLimits(b);
                ++jointSteps;
                pastImpactGive += past > kImpactDegrees ? 1 : 0;
                if (past > worst) worst = past, worstBone = b;
            }
            settled = steps > 25 && ragdoll.Settled();
        }
        EXPECT_TRUE(settled) << "still moving after " << steps * kStep << " s";
        EXPECT_LT(worst, kGiveOnImpact) << engine::BoneName(worstBone);
        EXPECT_LE(static_cast<float>(pastImpactGive),
                  kImpactShare * static_cast<float>(jointSteps));
        for (Bone b : engine::AllBones())
            EXPECT_LT(ragdoll.DegreesPastLimits(b), kGiveAtRest)
                << engine::BoneName(b) << " at rest";
        // It lies on the floor near where the fighter stood, and says so.
        const Vec3 hips = ragdoll.hipsPosition();
        EXPECT_EQ(hips, ragdoll.hips()->transform().position());
        EXPECT_LT(hips.y, 0.4f);
        EXPECT_LT(hips.y, startHeight - 0.4f) << "it fell";
        EXPECT_LT(glm::distance(Vec3(hips.x, 0, hips.z), Vec3(c.at.x, 0, c.at.z)), 1.5f);
        for (Bone b : engine::AllBones())
            EXPECT_GT(ragdoll.boneObject(b)->transform().position().y, -0.05f)
                << engine::BoneName(b);
    }
}

TEST(Ragdoll, ItsJointsCountFromTheRestPoseWhateverPoseItIsMadeIn) {
    // The punch's guard bends the left elbow by 115 degrees and the fist's elbow hardly at all.
    engine::World world;
    MakeFloor(world);
    engine::GameObject& fighter = world.CreateObject("Fighter");
    engine::Figure& figure = engine::BuildFigure(fighter);
    figure.ApplyPose(engine::SampleClip(engine::Clip::Punch, 0.5f));
    engine::Ragdoll& ragdoll = engine::SpawnRagdoll(world, figure);
    world.Frame(kStep);  // the joints take hold
    EXPECT_TRUE(ragdoll.loose());
    world.Frame(kStep);
    const auto elbow = [&](Bone b) {
        return ragdoll.boneObject(b)->GetComponent<engine::HingeJoint>()->angle();
    };
    EXPECT_NEAR(elbow(Bone::LowerArmL), -115.0f, 3.0f);
    EXPECT_NEAR(elbow(Bone::LowerArmR), -4.0f, 3.0f);
    // The pose was kept through the step in which the joints took hold.
    for (Bone b : engine::AllBones()) {
        EXPECT_LT(glm::distance(ragdoll.boneObject(b)->transform().position(),
                                figure.bone(b)->position()),
                  0.02f)
            << engine::BoneName(b);
    }
}

TEST(Ragdoll, APoseBeyondTheLimitsStartsAtThem) {
    engine::World world;
    engine::GameObject& fighter = world.CreateObject("Fighter");
    engine::Figure& figure = engine::BuildFigure(fighter);
    engine::Pose bent;
    bent[Bone::LowerLegR] = engine::Pitch(-40.0f);  // a knee bent forwards
    bent[Bone::UpperArmL] = engine::SwingForward(170.0f);
    figure.ApplyPose(bent);
    engine::Ragdoll& ragdoll = engine::SpawnRagdoll(world, figure);
    for (Bone b : engine::AllBones())
        EXPECT_LT(ragdoll.DegreesPastLimits(b), 0.01f) << engine::BoneName(b);
    // The knee straight, the lower leg hanging below it again.
    const Vec3 knee = ragdoll.boneObject(Bone::LowerLegR)->transform().position();
    const Vec3 ankle = ragdoll.boneObject(Bone::FootR)->transform().position();
    EXPECT_NEAR(ankle.z, knee.z, 1e-3f);
}

TEST(Ragdoll, WearsTheFiguresLookAndTakesAnother) {
    engine::World world;
    engine::GameObject& fighter = world.CreateObject("Fighter");
    engine::Figure& figure = engine::BuildFigure(fighter, 2);
    engine::Ragdoll& ragdoll = engine::SpawnRagdoll(world, figure);
    EXPECT_EQ(ragdoll.look(), 2);
    const auto enabled = [&](const char* part) {
        return ragdoll.boneObject(Bone::Head)
            ->FindChild(part)
            ->GetComponent<engine::MeshRenderer>()
            ->enabled;
    };
    EXPECT_TRUE(enabled("Crest"));
    EXPECT_FALSE(enabled("Helmet"));
    const auto chest = [&] {
        return ragdoll.boneObject(Bone::Chest)
            ->FindChild("Chest.Mesh")
            ->GetComponent<engine::MeshRenderer>()
            ->material.color;
    };
    EXPECT_EQ(chest(), engine::FigureLookAt(2).shirt);
    ragdoll.ApplyLook(0);
    EXPECT_TRUE(enabled("Helmet"));
    EXPECT_EQ(chest(), engine::FigureLookAt(0).shirt);
    EXPECT_THROW(ragdoll.ApplyLook(17), std::out_of_range);
    EXPECT_EQ(ragdoll.look(), 0);
}

TEST(Ragdoll, DestroyingItTakesEveryBodyOutOfThePhysics) {
    engine::World world;
    MakeFloor(world);
    engine::GameObject& fighter = world.CreateObject("Fighter");
    engine::Ragdoll& ragdoll = engine::SpawnRagdoll(world, engine::BuildFigure(fighter));
    engine::Ref<engine::GameObject> root = ragdoll.gameObject();
    engine::Ref<engine::GameObject> hips = ragdoll.hips();
    for (int i = 0; i < 10; ++i) world.Frame(kStep);
    auto& physics = *world.services().Find<engine::PhysicsWorld3D>();
    EXPECT_EQ(physics.bodyCount(), engine::kBoneCount);
    ragdoll.DestroyRagdoll();
    EXPECT_FALSE(root);
    EXPECT_FALSE(hips);
    world.Frame(kStep);
    EXPECT_EQ(physics.bodyCount(), 0u);
    for (int i = 0; i < 10; ++i) world.Frame(kStep);  // steps on without it
}

TEST(Ragdoll, ATemplateStandsInItsPoseWhereItIsMade) {
    engine::World world;
    MakeFloor(world);
    const engine::Template shape =
        engine::RagdollTemplate("Knocked out", 3, engine::SampleClip(engine::Clip::Walk, 0.25f));
    engine::GameObject& made =
        world.Instantiate(shape, {5, 0, 5}, engine::AngleAxis(45.0f, engine::kUp));
    engine::Ragdoll* ragdoll = made.GetComponent<engine::Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->look(), 3);
    EXPECT_LT(glm::distance(ragdoll->hipsPosition(),
                            Vec3(5, engine::SampleClip(engine::Clip::Walk, 0.25f).hipsHeight, 5)),
              1e-4f);
    engine::GameObject& reference = world.CreateObject("Reference");
    reference.transform().SetPosition({5, 0, 5});
    reference.transform().SetRotation(engine::AngleAxis(45.0f, engine::kUp));
    engine::Figure& figure = engine::BuildFigure(reference);
    figure.ApplyPose(engine::SampleClip(engine::Clip::Walk, 0.25f));
    for (Bone b : engine::AllBones())
        EXPECT_LT(glm::distance(ragdoll->boneObject(b)->transform().position(),
                                figure.bone(b)->position()),
                  1e-4f);
}

}  // namespace
