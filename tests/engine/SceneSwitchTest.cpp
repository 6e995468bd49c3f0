// Leaving a scene for another at the frame's end: the old scene's quit steps, its survivors
// going too, and scenes whose Awake registers hooks and makes services, loaded over and over
// from the frame's end, which once walked a hook list while it grew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject.h"
#include "Hooks.h"
#include "Journal.h"
#include "World.h"
#include "log/Log.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using Entries = std::vector<std::string>;

constexpr float kOneStepFrame = 0.02f;

TEST(SceneSwitch, RunsTheQuitStepsAndTakesTheSurvivorsBeforeBuildingTheNextScene) {
    Journal journal;
    engine::World world;
    world.RegisterScene("Menu", [&](engine::World& w) {
        engine::GameObject& keeper = w.CreateObject("Keeper");
        keeper.AddComponent<Recorder>(journal, "keeper");
        w.DontDestroyOnLoad(keeper);
    });
    world.RegisterScene("Game", [&](engine::World& w) {
        w.CreateObject("Player").AddComponent<Recorder>(journal, "player");
    });
    world.RegisterScene("Elsewhere", [](engine::World&) {});
    world.LoadSceneNow("Menu");
    world.Frame(kOneStepFrame);
    journal.TakeNew();

    // Asked between frames it waits for the next frame's end; a load asked in that frame
    // gives way to it.
    world.SwitchScene("Game");
    EXPECT_EQ(world.activeScene(), "Menu");
    const engine::HookToken loads = world.AddFrameStartHook([&] { world.LoadScene("Elsewhere"); });
    world.Frame(0.001f);
    EXPECT_EQ(world.activeScene(), "Game");
    EXPECT_EQ(journal.TakeNew(),
              (Entries{"keeper.Update", "keeper.LateUpdate", "keeper.OnApplicationQuit",
                       "keeper.OnDestroy", "player.Awake"}));
    EXPECT_EQ(world.Find("Keeper"), nullptr) << "a switch takes the survivors too";
}

TEST(SceneSwitch, TheNowFormRunsAtOnceBetweenFramesAndKeepsAnUnknownSceneOut) {
    Journal journal;
    engine::World world;
    world.RegisterScene("Menu", [&](engine::World& w) {
        w.CreateObject("Menu").AddComponent<Recorder>(journal, "menu");
    });
    world.RegisterScene("Game", [](engine::World&) {});
    world.LoadSceneNow("Menu");
    journal.TakeNew();

    {
        engine::Log::SetQuiet(true);
        const engine::LogCapture log;
        world.SwitchSceneNow("Nowhere");
        engine::Log::SetQuiet(false);
        EXPECT_EQ(world.activeScene(), "Menu") << "no scene of that name: the scene stays";
        EXPECT_TRUE(log.Contains("\"Nowhere\"")) << "the error names the scene";
    }
    world.SwitchSceneNow("Game");
    EXPECT_EQ(world.activeScene(), "Game");
    EXPECT_EQ(journal.TakeNew(), (Entries{"menu.OnApplicationQuit", "menu.OnDestroy"}));
}

// A per-scene service that counts the live ones and steps with the world's fixed step.
struct CountedPhysics {
    explicit CountedPhysics(engine::World& world)
        : step(world.AddFixedStepHook([this](float) { ++steps; })) {
        ++live;
        ++made;
    }
    ~CountedPhysics() { --live; }
    CountedPhysics(const CountedPhysics&) = delete;
    CountedPhysics& operator=(const CountedPhysics&) = delete;

    static inline int live = 0;
    static inline int made = 0;
    engine::HookToken step;
    int steps = 0;
};

struct HookCalls {
    int frameStart = 0;
    int frameEnd = 0;
};

// Each level's Awake takes the scene's physics and registers hooks of its own; in `Update`
// mode it asks to leave for the other level every frame.
class Level : public engine::Component {
  public:
    Level(HookCalls& calls, bool switchInUpdate) : calls_(calls), switchInUpdate_(switchInUpdate) {}
    void Awake() override {
        engine::World& world = gameObject().world();
        world.services().Get<CountedPhysics>();
        start_ = world.AddFrameStartHook([this] { ++calls_.frameStart; });
        end_ = world.AddFrameEndHook([this] { ++calls_.frameEnd; });
    }
    void Update() override {
        engine::World& world = gameObject().world();
        if (switchInUpdate_) world.SwitchScene(world.activeScene() == "A" ? "B" : "A");
    }

  private:
    HookCalls& calls_;
    bool switchInUpdate_;
    engine::HookToken start_;
    engine::HookToken end_;
};

struct LoadCase {
    const char* how;
    bool switchInUpdate;
    // End hooks of a level that run per frame: a level loaded from inside the end pass
    // registers its hook during that pass (it runs from the next one), and the next pass
    // unloads it again before the hook's turn.
    int endHooksPerFrame;
};

class RepeatedLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(RepeatedLoads, HooksFromAwakeAreSafeAndOneServiceLivesAtATime) {
    const LoadCase& c = GetParam();
    CountedPhysics::made = 0;
    HookCalls calls;
    {
        engine::World world;
        for (const char* name : {"A", "B"}) {
            world.RegisterScene(name, [&calls, &c, name](engine::World& w) {
                w.CreateObject(name).AddComponent<Level>(calls, c.switchInUpdate);
            });
        }
        // As the app's scene switch once did: leave and build from inside the end pass.
        engine::HookToken switcher;
        if (!c.switchInUpdate) {
            switcher = world.AddFrameEndHook([&world] {
                const std::string next = world.activeScene() == "A" ? "B" : "A";
                world.EndAll();
                world.LoadSceneNow(next);
            });
        }
        world.LoadSceneNow("A");

        constexpr int kLoads = 50;
        for (int frame = 1; frame <= kLoads; ++frame) {
            world.Frame(kOneStepFrame);
            ASSERT_EQ(world.activeScene(), frame % 2 == 1 ? "B" : "A") << "frame " << frame;
            ASSERT_EQ(CountedPhysics::live, 1) << "frame " << frame;
            ASSERT_EQ(world.services().size(), 1u) << "frame " << frame;
            ASSERT_EQ(calls.frameStart, frame) << "only the live level's start hook runs";
            ASSERT_EQ(calls.frameEnd, frame * c.endHooksPerFrame) << "frame " << frame;
        }
        EXPECT_EQ(CountedPhysics::made, kLoads + 1);
        EXPECT_EQ(world.services().Find<CountedPhysics>()->steps, 0) << "made this frame's end";
    }
    EXPECT_EQ(CountedPhysics::live, 0);
}

INSTANTIATE_TEST_SUITE_P(FromTheFramesEnd, RepeatedLoads,
                         ::testing::Values(LoadCase{"SwitchAskedInUpdate", true, 1},
                                           LoadCase{"LoadFromAnEndHook", false, 0}),
                         [](const ::testing::TestParamInfo<LoadCase>& loadCase) {
                             return loadCase.param.how;
                         });

}  // namespace
