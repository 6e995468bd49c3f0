// The animator: triggers, exit transitions when a state's time is up, bool conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject.h"
#include "Time.h"
#include "World.h"
#include "anim/Animator.h"

namespace {

using engine::Animator;

// A notification: hidden, slides in on "Open", stays, slides out on "Close".
Animator& AddNotification(engine::GameObject& object) {
    Animator& a = object.AddComponent<Animator>();
    a.AddState({"Hidden", 0.0f, false, ""})
        .AddState({"Opening", 0.5f, false, "Shown"})
        .AddState({"Shown", 1.0f, true, ""})
        .AddState({"Closing", 0.5f, false, "Hidden"})
        .AddTransition({"", "Opening", "Open"})
        .AddTransition({"Shown", "Closing", "Close"});
    return a;
}

TEST(Animator, TriggersAndExitTransitionsMoveThroughTheStates) {
    struct Step {
        const char* trigger;  // set before the frames run; empty: none
        int frames;           // of 0.25 s
        const char* state;    // on layer 0 afterwards
    };
    const Step steps[] =
        {
            {"", 1, "Hidden"},       // the first state is the entry state
            {"Open", 0, "Opening"},  // a trigger acts when it is set
            {"", 1, "Opening"},      // 0.25 of 0.5 s
            {"", 1, "Shown"},        // time is up: the exit transition
            {"", 8, "Shown"},        // a looping state stays
            {"Open", 0, "Opening"},  // from any state, itself included
            {"", 2, "Shown"},       {"Close", 0, "Closing"},
            {"Open", 0, "Opening"},  // any state: interrupts the closing
            {"", 2, "Shown"},       {"Close", 0, "Closing"},
            {"", 1, "Closing"},     {"", 1, "Hidden"},
            {"", 4, "Hidden"},  // no exit from a state with no duration
        };
    engine::World world;
    Animator& animator = AddNotification(world.CreateObject("Notification"));
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (*s.trigger) animator.SetTrigger(s.trigger);
        for (int f = 0; f < s.frames; ++f) world.Frame(0.25f);
        EXPECT_EQ(animator.GetCurrentStateName(0), s.state) << "step " << i;
        if (*s.trigger) {
            EXPECT_FALSE(animator.IsTriggerSet(s.trigger)) << "consumed, step " << i;
        }
    }
}

TEST(Animator, StateTimeFollowsScaledTime) {
    engine::World world;
    Animator& animator = AddNotification(world.CreateObject("Notification"));
    engine::Time::SetTimeScale(0.5f);
    animator.SetTrigger("Open");
    world.Frame(0.25f);
    world.Frame(0.25f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Opening");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    world.Frame(0.25f);
    world.Frame(0.25f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Shown");
}

TEST(Animator, BoolConditionsSwitchStatesBothWays) {
    engine::World world;
    Animator& a = world.CreateObject("Walker").AddComponent<Animator>();
    a.AddState({"Idle", 1.0f, true, ""})
        .AddState({"Walk", 1.0f, true, ""})
        .AddTransition({"Idle", "Walk", "", "Moving", true})
        .AddTransition({"Walk", "Idle", "", "Moving", false});
    struct Step {
        bool moving;
        const char* state;
    };
    for (const Step& s :
         {Step{true, "Walk"}, Step{true, "Walk"}, Step{false, "Idle"}, Step{true, "Walk"}}) {
        a.SetBool("Moving", s.moving);
        world.Frame(0.25f);
        EXPECT_EQ(a.GetCurrentStateName(0), s.state) << "moving " << s.moving;
    }
}

TEST(Animator, PlayJumpsToAStateAndUnknownNamesChangeNothing) {
    engine::World world;
    Animator& animator = AddNotification(world.CreateObject("Notification"));
    animator.Play("Closing");
    EXPECT_EQ(animator.GetCurrentStateName(0), "Closing");
    animator.Play("NoSuchState");
    EXPECT_EQ(animator.GetCurrentStateName(0), "Closing");
    world.Frame(0.25f);
    world.Frame(0.25f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Hidden");
}

}  // namespace
