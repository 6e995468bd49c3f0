// The shooter's 2D figure: its parts, the clips its animator's triggers play, the gun point
// that follows the gun hand, and the switch that hides it.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "GameObject.h"
#include "World.h"
#include "anim/Animator.h"
#include "figure/Figure2D.h"
#include "figure/Figure2DClips.h"
#include "figure/Figure2DPoser.h"
#include "render/SpriteRenderer.h"

namespace {

using engine::Part2D;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class Figure2DTest : public ::testing::Test {
  protected:
    // Steps whole frames until the time is reached, so the run may last up to a frame longer than
    // asked.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) world.Frame(kFrame);
    }
    Vec3 At(Part2D part) const { return figure.part(part)->position(); }
    // The gun points along the local right axis of its gun point. The result has unit length, so
    // its x tells how far the gun points ahead and its y how far it points up.
    Vec3 Aim() const { return figure.gunPoint()->rotation() * engine::kRight; }

    engine::World world;
    engine::GameObject& root = world.CreateObject("Gunner");
    engine::Figure2D& figure = engine::BuildShooterFigure(root, engine::Figure2DPalette(1));
    // The figure has to be built first: building it puts the animator and the poser on the root,
    // and these two lookups follow the pointers without a check.
    engine::Animator& animator = *root.GetComponent<engine::Animator>();
    engine::Figure2DPoser& poser = *root.GetComponent<engine::Figure2DPoser>();
};

TEST_F(Figure2DTest, PartsStandOnTheOriginWithTheHeadOnTopAndTheGunAhead) {
    world.Frame(kFrame);
    // The index is cast straight to a part, which relies on the parts being numbered from 0
    // without gaps up to the count.
    for (int i = 0; i < static_cast<int>(engine::kPart2DCount); ++i)
        ASSERT_NE(figure.part(static_cast<Part2D>(i)), nullptr);
    EXPECT_GT(At(Part2D::Head).y, 0.9f);
    EXPECT_LT(std::abs(At(Part2D::Hips).x), 0.05f);
    ASSERT_NE(figure.gunPoint(), nullptr);
    EXPECT_GT(figure.gunPoint()->position().x, 0.2f) << "the gun hand is held forwards";
    EXPECT_GT(Aim().x, 0.9f) << "and the gun points ahead";
    // Every part lies in the x-y plane.
    for (int i = 0; i < static_cast<int>(engine::kPart2DCount); ++i)
        EXPECT_NEAR(At(static_cast<Part2D>(i)).z, 0.0f, 1e-5f);
}

TEST_F(Figure2DTest, EachTriggerPlaysItsClip) {
    struct Case {
        const char* trigger;
        const char* state;
        engine::Clip2D clip;
        float seconds;  // watched, inside the state
    };
    // `seconds` has to end while the state is still playing, because the loop below checks the
    // state's name after each frame. It also has to be long enough to reach the moment that the
    // clip's own check looks for.
    const Case cases[] = {
        {"OnRun", "Run", engine::Clip2D::Run, 0.45f},
        {"OnShoot", "Shoot", engine::Clip2D::Shoot, 0.25f},
        {"OnJump", "Jump", engine::Clip2D::Jump, 0.5f},
        {"OnDamage", "Damage", engine::Clip2D::Damage, 0.3f},
        {"IsDead", "Dead", engine::Clip2D::Dead, 1.2f},
        {"OnIdle", "Idle", engine::Clip2D::Idle, 0.5f},
    };
    // Ties the table to the list of triggers: a trigger added without a case stops the test here.
    ASSERT_EQ(std::size(cases), engine::Figure2DTriggers().size());
    // Declared outside the loop because they are checked after it. They start at the wrong
    // extremes, so if no frame of the run were measured, both checks at the end would fail.
    float nearFootAheadMin = 1e9f, nearFootAheadMax = -1e9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Each case starts from the same idle stance, whatever the case before left behind, death
        // included. The pose shown after 0.4 seconds is then the one that the clip's movement is
        // measured against.
        animator.Play("Idle");
        Run(0.4f);
        const engine::Pose2D idle = poser.shownPose();
        animator.SetTrigger(c.trigger);
        // The extremes start where the first frame replaces them; -1 is the lowest y a unit vector
        // can have.
        float moved = 0.0f, lowestHead = 1e9f, highestAim = -1.0f;
        for (float t = 0.0f; t < c.seconds; t += kFrame) {
            world.Frame(kFrame);
            EXPECT_EQ(animator.GetCurrentStateName(0), c.state);
            // Keeps the largest turn seen in any frame. The last frame alone could mislead, since
            // a clip may end close to where it began.
            moved = std::max(moved, engine::LargestTurnBetween(idle, poser.shownPose()));
            lowestHead = std::min(lowestHead, At(Part2D::Head).y);
            highestAim = std::max(highestAim, Aim().y);
            if (c.clip == engine::Clip2D::Run) {
                // Measured from the hips, so only the swing of the leg counts and not a shift of
                // the whole figure.
                const float ahead = At(Part2D::LegNearLower).x - At(Part2D::Hips).x;
                nearFootAheadMin = std::min(nearFootAheadMin, ahead);
                nearFootAheadMax = std::max(nearFootAheadMax, ahead);
            }
        }
        EXPECT_EQ(poser.clip(), c.clip);
        // Idle is left out because it is compared with an idle pose and need not move far from it.
        if (c.clip != engine::Clip2D::Idle) {
            EXPECT_GT(moved, 10.0f);
        }
        if (c.clip == engine::Clip2D::Dead) {
            // The head stands above 0.9 in the standing figure, so 0.35 is well out of reach
            // without a fall.
            EXPECT_LT(lowestHead, 0.35f) << "it lies on the ground";
        }
        if (c.clip == engine::Clip2D::Shoot) {
            EXPECT_GT(highestAim, 0.1f) << "the shot kicks the gun up";
        }
        if (c.clip == engine::Clip2D::Jump) {
            EXPECT_LT(lowestHead, 0.95f) << "it crouches to jump";
        }
    }
    EXPECT_GT(nearFootAheadMax, 0.15f) << "running, the near leg swings forwards";
    EXPECT_LT(nearFootAheadMin, -0.15f) << "and back";
}

TEST_F(Figure2DTest, TheGunPointStaysInTheHandThroughEveryClip) {
    for (const engine::Clip2DInfo& info : engine::AllClips2D()) {
        for (float phase : {0.0f, 0.3f, 0.7f}) {
            // The pose is applied directly, with no frame and no animator between, so clips and
            // phases can be tried in any order without waiting for a state.
            figure.ApplyPose(engine::SampleClip2D(info.clip, phase));
            const Vec3 wrist = At(Part2D::ArmLower);
            const float reach = glm::length(figure.gunPoint()->position() - wrist);
            // One distance holds for all poses, since the gun is fixed to the arm. A gun point
            // placed apart from the arm would drift as the arm turns.
            EXPECT_NEAR(reach, 0.24f, 1e-4f) << info.name;
            // The gun lies along the forearm.
            const Vec3 forearm = glm::normalize(figure.gunPoint()->position() - wrist);
            // The cosine 0.999 allows about 2.6 degrees between the two directions.
            EXPECT_GT(glm::dot(forearm, Aim()), 0.999f) << info.name;
        }
    }
}

TEST_F(Figure2DTest, HidingShowsNothingAndShowingBringsEverySpriteBack) {
    // Counts enabled sprites in the whole world, which gives the figure's own number only because
    // nothing else here has a sprite.
    const auto shownSprites = [&] {
        int shown = 0;
        for (engine::SpriteRenderer* s : world.FindObjectsOfType<engine::SpriteRenderer>())
            shown += s->enabled ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownSprites(), static_cast<int>(engine::kPart2DCount) - 1);  // the hips draw nothing
    figure.SetRenderersVisible(false);
    EXPECT_EQ(shownSprites(), 0);
    figure.SetRenderersVisible(true);
    // Comparing with the same count as at the start catches a sprite left hidden as well as one
    // shown too many.
    EXPECT_EQ(shownSprites(), static_cast<int>(engine::kPart2DCount) - 1);
}

TEST(Figure2DPalette, FiveColouringsAndNoMore) {
    for (int i = 0; i < engine::kFigure2DPaletteCount; ++i)
        EXPECT_NO_THROW(engine::Figure2DPalette(i));
    EXPECT_NE(engine::Figure2DPalette(0).shirt, engine::Figure2DPalette(3).shirt);
    // The first index past the end is written as 5 on purpose: together with the loop above it
    // fixes the range, so a sixth colouring makes this line fail until the test is changed.
    EXPECT_THROW(engine::Figure2DPalette(5), std::out_of_range);
    EXPECT_THROW(engine::Figure2DPalette(-1), std::out_of_range);
}

}  // namespace
