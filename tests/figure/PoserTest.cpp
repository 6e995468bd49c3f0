// The poser on the ready humanoid: every clip's state, reached through the animator's
// triggers, moves the bones as that action looks; changes of state cross-fade without jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "World.h"
#include "anim/Animator.h"
#include "figure/Figure.h"
#include "figure/FigureAnimator.h"
#include "figure/FigurePoser.h"

namespace {

using engine::Bone;
using engine::Vec3;

// Drives a complete humanoid through its animator's triggers, steps the world frame by frame and
// judges the motion from recorded bone positions. Watch collects one Frame per step into a Trace,
// and Max, Min and Correlation reduce a trace to the single numbers that the checks compare. The
// fixture's figure, animator and poser all sit on one root object, and the reference pose has to
// be set before a trace's turnFromReference means anything. The cross-fade tests instead compare
// the poses shown before and after single frames, at two frame rates and with the fade switched
// off.
constexpr float kFrame = 1.0f / 60.0f;

// Where the main bones stand in one frame, relative to the figure's root (which stays at the
// origin facing +z).
struct Frame {
    Vec3 handL, handR, footL, footR, head, hips, chest;
    std::string state;
    float turnFromReference;  // the largest bone turn away from the reference pose
};
using Trace = std::vector<Frame>;

// The members build on each other in the order they are declared: BuildHumanoid has to run before
// the animator and the poser are looked up on the root, since both pointers are dereferenced at
// once.
class Poser : public ::testing::Test {
  protected:
    Frame Snapshot() const {
        const auto at = [&](Bone b) { return figure.bone(b)->position(); };
        // The values must follow the order of Frame's fields. World positions serve as positions
        // relative to the root because the root is never moved from the origin.
        return {at(Bone::HandL),
                at(Bone::HandR),
                at(Bone::FootL),
                at(Bone::FootR),
                at(Bone::Head),
                at(Bone::Hips),
                at(Bone::Chest),
                animator.GetCurrentStateName(0),
                engine::LargestTurnBetween(reference, poser.shownPose())};
    }
    Trace Watch(float seconds, float dt = kFrame) {
        Trace trace;
        for (float t = 0.0f; t < seconds; t += dt) {
            // The world steps first and the snapshot follows, so the first entry shows the figure
            // one frame after whatever the caller triggered. A duration of zero gives an empty
            // trace, on which back() must not be called.
            world.Frame(dt);
            trace.push_back(Snapshot());
        }
        return trace;
    }

    engine::World world;
    engine::GameObject& root = world.CreateObject("Fighter");
    engine::Figure& figure = engine::BuildHumanoid(root);
    engine::Animator& animator = *root.GetComponent<engine::Animator>();
    engine::FigurePoser& poser = *root.GetComponent<engine::FigurePoser>();
    engine::Pose reference;
};

float Max(const Trace& trace, const std::function<float(const Frame&)>& value) {
    // Lies below any position or angle measured here, so the first frame replaces it; an empty
    // trace returns it unchanged.
    float best = -1e9f;
    for (const Frame& f : trace) best = std::max(best, value(f));
    return best;
}
float Min(const Trace& trace, const std::function<float(const Frame&)>& value) {
    // The smallest value is the negated largest of the negated values: for 2 and 5 the larger of
    // -2 and -5 is -2, which gives 2.
    return -Max(trace, [&](const Frame& f) { return -value(f); });
}
// How two quantities move together over a trace: +1 in step, -1 against each other.
float Correlation(const Trace& trace, const std::function<float(const Frame&)>& a,
                  const std::function<float(const Frame&)>& b) {
    // The means come off first, so only the movement counts and not where it is centred. For a =
    // 1, -1 and b = -2, 2 the sums are ab = -4, aa = 2 and bb = 8, and -4 / sqrt(16) = -1.
    float ma = 0, mb = 0;
    for (const Frame& f : trace) ma += a(f), mb += b(f);
    ma /= static_cast<float>(trace.size());
    mb /= static_cast<float>(trace.size());
    float ab = 0, aa = 0, bb = 0;
    for (const Frame& f : trace) {
        ab += (a(f) - ma) * (b(f) - mb);
        aa += (a(f) - ma) * (a(f) - ma);
        bb += (b(f) - mb) * (b(f) - mb);
    }
    // A quantity that stays exactly at its mean makes this 0 / 0; the resulting NaN fails the
    // callers' EXPECT_LT, so limbs that do not move cannot pass as a swing.
    return ab / std::sqrt(aa * bb);
}

struct ClipCase {
    const char* trigger;
    const char* state;
    engine::Clip clip;
    float watchSeconds;
    const char* looks;  // what a player should see
    std::function<void(const Trace&)> check;
};

TEST_F(Poser, EveryTriggerPlaysItsClipAndTheBodyShowsTheAction) {
    // Positive while the left foot is in front. A stride must pass the bound on both the positive
    // and the negative side, which shows that the legs really take turns.
    const auto footSpread = [](const Frame& f) { return f.footL.z - f.footR.z; };
    const auto armSpread = [](const Frame& f) { return f.handL.z - f.handR.z; };
    // Measured from the chest, so leaning or shifting the whole body forward does not pass for a
    // reach of the arm.
    const auto ahead = [](const Vec3& v, const Frame& f) { return v.z - f.chest.z; };
    const ClipCase cases[] = {
        {"IsIdle", "Idle", engine::Clip::Idle, 2.0f, "stands, breathing",
         [&](const Trace& t) {
             EXPECT_LT(Max(t, [](const Frame& f) { return std::abs(f.handR.z); }), 0.15f);
             EXPECT_NEAR(Min(t, [](const Frame& f) { return f.hips.y; }), 1.0f, 0.02f);
         }},
        {"IsWalk", "Walk", engine::Clip::Walk, 1.0f, "legs take turns, arms swing against them",
         [&](const Trace& t) {
             EXPECT_GT(Max(t, footSpread), 0.25f);
             EXPECT_LT(Min(t, footSpread), -0.25f);
             // Left hand minus right hand must fall as left foot minus right foot rises, so the
             // arm on one side goes back while the leg on that side goes forward.
             EXPECT_LT(Correlation(t, footSpread, armSpread), -0.9f);
         }},
        {"IsWalkBack", "WalkBack", engine::Clip::WalkBack, 1.1f,
         "a shorter stride, arms against legs",
         [&](const Trace& t) {
             EXPECT_GT(Max(t, footSpread), 0.15f);
             EXPECT_LT(Min(t, footSpread), -0.15f);
             EXPECT_LT(Correlation(t, footSpread, armSpread), -0.9f);
         }},
        {"IsRun", "Run", engine::Clip::Run, 0.66f, "long strides, a forward lean",
         [&](const Trace& t) {
             EXPECT_GT(Max(t, footSpread), 0.45f);
             EXPECT_LT(Correlation(t, footSpread, armSpread), -0.9f);
             EXPECT_GT(t.back().head.z, 0.05f);
         }},
        {"IsJump", "Jump", engine::Clip::Jump, 0.8f, "crouches, then throws the arms up",
         [&](const Trace& t) {
             EXPECT_LT(Min(t, [](const Frame& f) { return f.hips.y; }), 0.88f);
             EXPECT_GT(Max(t, [](const Frame& f) { return f.handR.y - f.head.y; }), 0.0f);
         }},
        {"IsGrab", "Grab", engine::Clip::Grab, 0.6f, "both hands reach out in front",
         [&](const Trace& t) {
             EXPECT_GT(Max(t,
                           [&](const Frame& f) {
                               // The lesser of the two reaches, so both hands must be out in the
                               // same frame.
                               return std::min(ahead(f.handL, f), ahead(f.handR, f));
                           }),
                       0.45f);
         }},
        {"IsPunch", "Punch", engine::Clip::Punch, 0.5f,
         "the right fist shoots out, the left guards",
         [&](const Trace& t) {
             EXPECT_GT(Max(t, [&](const Frame& f) { return ahead(f.handR, f); }), 0.55f);
             EXPECT_LT(Max(t, [&](const Frame& f) { return ahead(f.handL, f); }), 0.4f);
             EXPECT_GT(Max(t, [](const Frame& f) { return f.handL.y; }), 1.3f) << "the guard is up";
         }},
        {"IsKick", "Kick", engine::Clip::Kick, 0.7f, "the right leg lifts out, the left stands",
         [&](const Trace& t) {
             EXPECT_GT(Max(t, [](const Frame& f) { return f.footR.y; }), 0.55f);
             EXPECT_GT(Max(t, [](const Frame& f) { return f.footR.z; }), 0.5f);
             EXPECT_LT(Max(t, [](const Frame& f) { return f.footL.y; }), 0.1f);
         }},
        {"IsAttack", "Attack", engine::Clip::Attack, 0.6f, "the right arm goes up, then chops down",
         [&](const Trace& t) {
             EXPECT_GT(Max(t, [](const Frame& f) { return f.handR.y - f.head.y; }), 0.1f);
             EXPECT_GT(Max(t, [&](const Frame& f) { return ahead(f.handR, f); }), 0.45f);
         }},
        {"IsDamage", "Damage", engine::Clip::Damage, 0.45f, "flinches back",
         [&](const Trace& t) {
             EXPECT_LT(Min(t, [](const Frame& f) { return f.head.z; }), -0.12f);
         }},
        {"IsDead", "Dead", engine::Clip::Dead, 1.5f, "falls flat on the back",
         [&](const Trace& t) {
             // Only the end of the fall counts here, because the figure passes through many other
             // poses on its way down.
             const Frame& last = t.back();
             EXPECT_LT(last.head.y, 0.3f);
             EXPECT_LT(last.head.z, -0.5f);
             EXPECT_LT(last.hips.y, 0.2f);
             EXPECT_LT(last.footL.y, 0.3f);
         }},
    };
    // A trigger added to the figure without a case here fails the test instead of going unnoticed.
    ASSERT_EQ(std::size(cases), engine::FigureTriggers().size());
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + ": the figure " + c.looks);
        // Brings the figure back from the previous case, the fall included, and the half second
        // lets it settle into the stance that is then stored as the reference.
        animator.Play("Idle");
        Watch(0.5f);
        reference = poser.shownPose();
        animator.SetTrigger(c.trigger);
        // Read before any frame has run: the trigger has to change the state at once.
        EXPECT_EQ(animator.GetCurrentStateName(0), c.state);
        // Watched from the first frame of the state, the cross-fade included, to its last.
        const Trace trace = Watch(c.watchSeconds - 2.0f * kFrame);
        EXPECT_EQ(poser.clip(), c.clip);
        // The trace stops two frames before the watch time is up, so a state that ends then has
        // not yet handed over. For the punch that is 0.5 - 2/60 = 0.467 s, about 28 frames.
        EXPECT_TRUE(std::all_of(trace.begin(), trace.end(),
                                [&](const Frame& f) { return f.state == c.state; }));
        // Idle is left out because the reference is itself an idle pose, from which breathing
        // moves the bones only a little.
        if (c.clip != engine::Clip::Idle) {
            EXPECT_GT(Max(trace, [](const Frame& f) { return f.turnFromReference; }), 20.0f)
                << "the bones move away from the idle stance";
        }
        c.check(trace);
    }
}

TEST_F(Poser, OneShotActionsReturnToTheIdleStance) {
    for (const char* trigger : {"IsPunch", "IsKick", "IsAttack", "IsDamage", "IsGrab", "IsJump"}) {
        SCOPED_TRACE(trigger);
        animator.Play("Idle");
        Watch(2.0f);
        const engine::Pose idle = poser.shownPose();
        animator.SetTrigger(trigger);
        Watch(1.2f);  // longer than any one-shot state and its fade out
        EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
        // Not zero, because the idle stance goes on breathing and the two poses are taken at
        // different moments of it.
        EXPECT_LT(engine::LargestTurnBetween(idle, poser.shownPose()), 6.0f);
        EXPECT_LT(std::abs(figure.bone(Bone::HandR)->position().z), 0.15f) << "the fist came back";
    }
}

// The largest turn of any bone from one frame to the next while the states change every few
// tenths of a second, at `fps` frames a second.
float LargestStepThroughChanges(float fps, float fadeSeconds) {
    // A world of its own for each call, so that runs at different frame rates all start from the
    // same state.
    engine::World world;
    engine::GameObject& root = world.CreateObject("Fighter");
    engine::BuildHumanoid(root);
    auto& animator = *root.GetComponent<engine::Animator>();
    auto& poser = *root.GetComponent<engine::FigurePoser>();
    poser.fadeSeconds = fadeSeconds;
    struct Change {
        const char* trigger;
        float after;  // seconds in the state before the next change
    };
    // Interruptions mid-action as well as changes at rest.
    const Change changes[] = {{"IsWalk", 0.43f},  {"IsPunch", 0.21f}, {"IsKick", 0.33f},
                              {"IsRun", 0.37f},   {"IsDamage", 0.2f}, {"IsWalkBack", 0.5f},
                              {"IsAttack", 0.3f}, {"IsIdle", 0.4f},   {"IsJump", 0.35f},
                              {"IsDead", 0.6f},   {"IsIdle", 0.5f}};
    const float dt = 1.0f / fps;
    // Lets the figure take up its idle pose before anything is measured; otherwise the first step
    // could include the way there from the pose it was built in.
    for (int i = 0; i < 30; ++i) world.Frame(dt);
    float largest = 0.0f;
    for (const Change& c : changes) {
        animator.SetTrigger(c.trigger);
        for (float t = 0.0f; t < c.after; t += dt) {
            // Taken after the trigger but before the frame, so the very step in which the state
            // changes is part of the measure.
            const engine::Pose before = poser.shownPose();
            world.Frame(dt);
            largest = std::max(largest, engine::LargestTurnBetween(before, poser.shownPose()));
        }
    }
    return largest;
}

TEST(PoserCrossFade, ChangesOfStateNeverMakeABoneJump) {
    // A cut between clips stays as large however short the frames; a fade shrinks with them.
    const float at60 = LargestStepThroughChanges(60.0f, 0.12f);
    const float at240 = LargestStepThroughChanges(240.0f, 0.12f);
    EXPECT_LT(at60, 32.0f);
    EXPECT_LT(at240, 9.0f);
    // Frames at 240 a second are a quarter as long, so a smooth motion turns about a quarter as
    // far in each; 0.4 leaves room above that. A cut would keep the ratio near 1.
    EXPECT_LT(at240, at60 * 0.4f);
    // Without the fade the same changes snap the bones: the measure sees it.
    EXPECT_GT(LargestStepThroughChanges(240.0f, 0.0f), 30.0f);
}

TEST_F(Poser, ACrossFadeBeginsExactlyAtThePoseShownBefore) {
    animator.SetTrigger("IsWalk");
    Watch(0.37f);
    const engine::Pose walking = poser.shownPose();
    animator.SetTrigger("IsKick");
    world.Frame(kFrame);
    // The first frame after the change must still show the walk: the fade starts from the pose on
    // screen, even in the middle of a stride, and not from the start of a clip.
    EXPECT_LT(engine::LargestTurnBetween(walking, poser.shownPose()), 0.01f);
    Watch(0.15f);  // past the fade: the kick's own pose
    // Once the fade is over nothing of the walk may remain, so the pose must equal the clip
    // sampled at the animator's own time.
    EXPECT_LT(
        engine::LargestTurnBetween(
            poser.shownPose(), engine::SampleClip(engine::Clip::Kick, animator.normalizedTime())),
        0.01f);
}

TEST_F(Poser, AStateWithoutAClipShowsIdleAndAPoserWithoutAnAnimatorLeavesTheBonesAlone) {
    // Adds a state whose name belongs to no clip, together with the trigger that leads to it.
    animator.AddState({"Taunt", 1.0f, false, ""}).AddTransition({"", "Taunt", "IsTaunt"});
    animator.SetTrigger("IsTaunt");
    Watch(0.5f);
    EXPECT_EQ(poser.clip(), engine::Clip::Idle);

    engine::GameObject& bare = world.CreateObject("Bare");
    // BuildFigure, not BuildHumanoid: the poser is added by hand, so this object has a poser but
    // no animator to follow.
    engine::Figure& still = engine::BuildFigure(bare);
    bare.AddComponent<engine::FigurePoser>();
    engine::Pose pose = engine::SampleClip(engine::Clip::Punch, 0.5f);
    still.ApplyPose(pose);
    // Steps the whole world, the bare figure included; the returned trace describes the fixture's
    // own figure and is not used.
    Watch(0.1f);
    // Read back from the bones themselves, so a poser that wrote an idle pose over the punch would
    // show.
    EXPECT_LT(engine::LargestTurnBetween(pose, still.CurrentPose()), 0.01f);
}

}  // namespace
