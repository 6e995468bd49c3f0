// The order of callbacks within a frame, fixed steps as the accumulator asks, and Start.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "GameObject.h"
#include "Journal.h"
#include "Time.h"
#include "World.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using Entries = std::vector<std::string>;

// Records its own callbacks, runs a routine that notes every frame, and destroys "Victim" in
// the Update of frame 2.
class Probe : public Recorder {
  public:
    using Recorder::Recorder;
    void Start() override {
        Recorder::Start();
        StartCoroutine(EveryFrame());
    }
    void Update() override {
        Recorder::Update();
        if (engine::Time::frameCount() == 2)
            gameObject().world().Destroy(*gameObject().world().Find("Victim"));
    }

  private:
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            Note("Routine");
        }
    }
};

// Notes only what shows when it is destroyed mid-frame.
class Doomed : public engine::Component {
  public:
    explicit Doomed(Journal& journal) : journal_(journal) {}
    void LateUpdate() override { journal_.Add("victim.LateUpdate"); }
    void OnDestroy() override { journal_.Add("victim.OnDestroy"); }

  private:
    Journal& journal_;
};

TEST(FrameOrder, CallbacksRunInTheFrameOrderWithFixedStepsAsTheAccumulatorAsks) {
    Journal journal;  // outlives the world, whose objects write to it when destroyed
    engine::World world;
    world.CreateObject("Probe").AddComponent<Probe>(journal, "probe");
    world.CreateObject("Victim").AddComponent<Doomed>(journal);
    const engine::HookToken hooks[] = {
        world.AddFrameStartHook([&] { journal.Add("frame.start"); }),
        world.AddFixedStepHook([&](float) { journal.Add("physics"); }),
        world.AddFrameEndHook([&] { journal.Add("frame.end"); }),
    };
    EXPECT_EQ(journal.TakeNew(), Entries{"probe.Awake"});

    // Frames of 0.05 s against a 0.02 s step: 2, 3, 2, 3 steps (the remainder carries over).
    const std::vector<Entries> frames = {
        {"frame.start", "probe.Start", "probe.FixedUpdate", "physics", "probe.FixedUpdate",
         "physics", "probe.Update", "probe.LateUpdate", "victim.LateUpdate", "frame.end"},
        {"frame.start", "probe.FixedUpdate", "physics", "probe.FixedUpdate", "physics",
         "probe.FixedUpdate", "physics", "probe.Update", "probe.Routine", "probe.LateUpdate",
         "victim.LateUpdate", "frame.end"},
        {"frame.start", "probe.FixedUpdate", "physics", "probe.FixedUpdate", "physics",
         "probe.Update", "probe.Routine", "probe.LateUpdate", "victim.OnDestroy", "frame.end"},
        {"frame.start", "probe.FixedUpdate", "physics", "probe.FixedUpdate", "physics",
         "probe.FixedUpdate", "physics", "probe.Update", "probe.Routine", "probe.LateUpdate",
         "frame.end"},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        world.Frame(0.05f);
        EXPECT_EQ(journal.TakeNew(), frames[i]) << "frame " << i;
    }
}

class StepCounter : public engine::Component {
  public:
    void FixedUpdate() override {
        ++steps;
        stepSeconds = engine::Time::deltaTime();
    }
    int steps = 0;
    float stepSeconds = 0.0f;
};

TEST(FrameOrder, FixedStepsFollowScaledTimeAndTheLongestFrame) {
    struct Case {
        const char* what;
        float frameSeconds;
        float timeScale;
        std::vector<int> stepsPerFrame;
    };
    const Case cases[] = {
        {"short frames carry their time over", 0.01f, 1.0f, {0, 1, 0, 1}},
        {"frames of 0.05 s", 0.05f, 1.0f, {2, 3, 2, 3}},
        {"half speed halves the steps", 0.05f, 0.5f, {1, 1, 1, 2}},
        {"a stall is cut to 0.25 s", 2.0f, 1.0f, {12, 13}},
        {"paused", 0.05f, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::Time::SetTimeScale(c.timeScale);
        auto& counter = world.CreateObject("Counter").AddComponent<StepCounter>();
        std::vector<int> seen;
        for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            const int before = counter.steps;
            world.Frame(c.frameSeconds);
            seen.push_back(counter.steps - before);
        }
        EXPECT_EQ(seen, c.stepsPerFrame) << c.what;
        if (counter.steps > 0) {
            EXPECT_FLOAT_EQ(counter.stepSeconds, 0.02f) << c.what;
        }
    }
}

// Adds a component to a new object and one to its own object in its first Update.
class Spawner : public Recorder {
  public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        if (spawned_) return;
        spawned_ = true;
        gameObject().world().CreateObject("Late").AddComponent<Recorder>(journal_, "late");
        gameObject().AddComponent<Recorder>(journal_, "sibling");
    }

  private:
    bool spawned_ = false;
};

// Frames shorter than a fixed step, so only Start, Update and LateUpdate show.
constexpr float kShortFrame = 0.001f;

TEST(FrameOrder, ComponentsAddedDuringUpdateStartNextFrameBeforeTheirFirstUpdate) {
    Journal journal;
    engine::World world;
    world.CreateObject("Spawner").AddComponent<Spawner>(journal, "spawner");
    journal.TakeNew();

    world.Frame(kShortFrame);
    EXPECT_EQ(journal.TakeNew(), (Entries{"spawner.Start", "spawner.Update", "late.Awake",
                                          "sibling.Awake", "spawner.LateUpdate"}));
    world.Frame(kShortFrame);
    EXPECT_EQ(journal.TakeNew(), (Entries{"sibling.Start", "late.Start", "spawner.Update",
                                          "sibling.Update", "late.Update", "spawner.LateUpdate",
                                          "sibling.LateUpdate", "late.LateUpdate"}));
}

TEST(FrameOrder, AnInactiveObjectStartsInTheFrameItIsFirstActive) {
    Journal journal;
    engine::World world;
    engine::GameObject& sleeper = world.CreateObject("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(journal, "sleeper");
    journal.TakeNew();

    world.Frame(kShortFrame);
    world.Frame(kShortFrame);
    EXPECT_EQ(journal.TakeNew(), Entries{});
    sleeper.SetActive(true);
    world.Frame(kShortFrame);
    EXPECT_EQ(journal.TakeNew(),
              (Entries{"sleeper.Start", "sleeper.Update", "sleeper.LateUpdate"}));
    world.Frame(kShortFrame);
    EXPECT_EQ(journal.Count("sleeper.Start"), 1);
}

// Fires one "bullet" per fixed step; each bullet counts the fixed steps it takes part in.
class Gun : public engine::Component {
  public:
    explicit Gun(std::vector<int>& steps) : steps_(steps) {}
    void FixedUpdate() override {
        struct Bullet : engine::Component {
            explicit Bullet(int& count) : count_(count) {}
            void FixedUpdate() override { ++count_; }
            int& count_;
        };
        steps_.push_back(0);
        gameObject().world().CreateObject("Bullet").AddComponent<Bullet>(steps_.back());
    }

  private:
    std::vector<int>& steps_;  // reserved by the test, so the references stay valid
};

TEST(FrameOrder, WhatAFixedStepMakesTakesPartInTheNextStepOfTheSameFrame) {
    // Three steps in one frame must play as three frames of one step each: a bullet fired in
    // the first step moves in the second and third.
    std::vector<int> perFrameOfThree, perFrameOfOne;
    for (const auto& [steps, frame, frames] :
         {std::tuple{&perFrameOfThree, 0.06f, 1}, std::tuple{&perFrameOfOne, 0.02f, 3}}) {
        steps->reserve(8);
        engine::World world;
        world.CreateObject("Gun").AddComponent<Gun>(*steps);
        world.Frame(0.0f);  // Start, no step
        for (int i = 0; i < frames; ++i) world.Frame(frame + 1e-4f);
    }
    EXPECT_EQ(perFrameOfThree, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(perFrameOfThree, perFrameOfOne);
}

}  // namespace
