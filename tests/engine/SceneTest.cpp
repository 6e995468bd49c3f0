// Scene loads, objects that survive them, templates, and the one-live-object rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Journal.h"
#include "Ref.h"
#include "SingleInstance.h"
#include "Template.h"
#include "World.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;

// Asks for a scene load in its Update, once.
class SceneChanger : public engine::Component {
  public:
    std::string next;
    void Update() override {
        // The exchange empties next before the load is asked, so later Updates ask for nothing
        // until a test sets it again.
        if (!next.empty()) gameObject().world().LoadScene(std::exchange(next, ""));
    }
};

class SceneLoad : public ::testing::Test {
  protected:
    // The constructor just registers the builders. No object exists until a test loads a scene,
    // and each load runs the builder again.
    SceneLoad() {
        world.RegisterScene("Menu", [this](engine::World& w) {
            engine::GameObject& keeper = w.CreateObject("Keeper");
            keeper.AddComponent<Recorder>(journal, "keeper");
            // Not marked as a survivor itself: it is kept through its parent, which the survivor
            // test checks.
            w.CreateObject("KeeperChild", &keeper.transform())
                .AddComponent<Recorder>(journal, "keeperChild");
            w.DontDestroyOnLoad(keeper);
            w.CreateObject("MenuOnly").AddComponent<Recorder>(journal, "menuOnly");
            w.CreateObject("Changer").AddComponent<SceneChanger>();
        });
        world.RegisterScene("Game", [this](engine::World& w) {
            w.CreateObject("GameOnly").AddComponent<Recorder>(journal, "gameOnly");
        });
    }
    Journal journal;  // outlives the world, whose objects write to it when destroyed
    engine::World world;
};

TEST_F(SceneLoad, SurvivorsAreKeptAndTheRestGoesAtTheEndOfTheFrame) {
    world.LoadSceneNow("Menu");
    world.Frame(0.001f);
    world.FindIncludingInactive("Changer")->GetComponent<SceneChanger>()->next = "Game";
    // A handle rather than a pointer, since it is read after the object has been destroyed.
    engine::Ref<engine::GameObject> menuOnly = world.Find("MenuOnly");

    world.CreateObject("Spy").AddComponent<Recorder>(journal, "spy");  // not a survivor
    world.Frame(0.001f);  // the load is asked in Update and happens at the frame's end
    // One LateUpdate from the frame before and one from the frame that asked for the load. A load
    // done inside Update would have left the count at 1.
    EXPECT_EQ(journal.Count("menuOnly.LateUpdate"), 2) << "the old scene finishes its frame";
    EXPECT_EQ(world.activeScene(), "Game");
    EXPECT_FALSE(menuOnly);
    EXPECT_EQ(journal.Count("menuOnly.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("spy.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("keeper.OnDestroy"), 0);
    ASSERT_NE(world.Find("Keeper/KeeperChild"), nullptr) << "a survivor keeps its children";
    ASSERT_NE(world.Find("GameOnly"), nullptr);

    // A survivor goes on being updated in the new scene.
    const int keeperUpdates = journal.Count("keeper.Update");
    // The count is compared with the one taken just before, so the updates made in the old scene
    // don't matter.
    world.Frame(0.001f);
    EXPECT_EQ(journal.Count("keeper.Update"), keeperUpdates + 1);
}

TEST_F(SceneLoad, EndAllQuitsEveryoneThenDestroysSurvivorsToo) {
    world.LoadSceneNow("Menu");
    // Leaves the keeper and its child from Menu beside Game's own object, so EndAll meets both
    // survivors and ordinary objects.
    world.LoadSceneNow("Game");
    world.Frame(0.001f);
    // Moves the journal's mark, so the TakeNew further down returns just what EndAll caused. Count
    // still looks at the whole journal.
    journal.TakeNew();
    world.EndAll();
    for (const char* label : {"keeper", "keeperChild", "gameOnly"}) {
        EXPECT_EQ(journal.Count(std::string(label) + ".OnApplicationQuit"), 1) << label;
        EXPECT_EQ(journal.Count(std::string(label) + ".OnDestroy"), 1) << label;
    }
    // Every quit step runs before anything is destroyed.
    const std::vector<std::string> e = journal.TakeNew();
    const auto isQuit = [](const std::string& x) { return x.ends_with(".OnApplicationQuit"); };
    const auto isDestroy = [](const std::string& x) { return x.ends_with(".OnDestroy"); };
    // Searching backwards finds the last quit entry, and base() turns that into the position just
    // after it. With three quits followed by three destroys, lastQuit is index 3.
    const auto lastQuit = std::find_if(e.rbegin(), e.rend(), isQuit).base();
    // Finding no destroy before lastQuit returns lastQuit itself. The counts above already proved
    // that there are quit entries, so the range is not empty.
    EXPECT_EQ(std::find_if(e.begin(), lastQuit, isDestroy), lastQuit);
    EXPECT_TRUE(world.AllObjects().empty());
    EXPECT_EQ(world.activeScene(), "");
}

TEST_F(SceneLoad, ASurvivingChildKeepsItsWholeRoot) {
    engine::GameObject& root = world.CreateObject("Root");
    engine::GameObject& child = world.CreateObject("Child", &root.transform());
    // Marks the child alone; the load below must then spare the root above it as well.
    world.DontDestroyOnLoad(child);
    world.LoadSceneNow("Game");
    EXPECT_FALSE(root.destroyed());
    EXPECT_FALSE(child.destroyed());
}

// Reads fields set after AddComponent, and the children built after it, in its Awake.
class Configured : public engine::Component {
  public:
    int speed = 0;
    // Starts at -1 to tell the failures apart: -1 means Awake did not run, 0 that it ran before
    // the builder set speed.
    int speedSeenInAwake = -1;
    bool sawChildInAwake = false;
    engine::Vec3 positionSeenInAwake{0.0f};
    void Awake() override {
        speedSeenInAwake = speed;
        sawChildInAwake = gameObject().FindChild("Barrel") != nullptr;
        positionSeenInAwake = transform().position();
    }
};

TEST(Templates, InstantiateAtAPoseAndAwakeOnceTheBuildIsComplete) {
    engine::World world;
    const engine::Template tank{"Tank", [](engine::GameObject& root) {
                                    // Speed is set after AddComponent returns, and the barrel is
                                    // made later still. Awake can see both only because
                                    // Instantiate holds it back until the builder has finished.
                                    root.AddComponent<Configured>().speed = 7;
                                    engine::GameObject& barrel =
                                        root.world().CreateObject("Barrel", &root.transform());
                                    barrel.transform().localPosition = {0.0f, 0.0f, 2.0f};
                                }};
    engine::GameObject& parent = world.CreateObject("Spawn");
    // The offset shows that the pose is in world space: taken as local to this parent, the tank
    // would end up at (101, 2, 3).
    parent.transform().localPosition = {100.0f, 0.0f, 0.0f};
    const engine::Quat facingRight = engine::AngleAxis(90.0f, engine::kUp);

    // The same pose is tried without a parent and under the offset one, and must give the same
    // world positions.
    for (engine::Transform* under :
         {static_cast<engine::Transform*>(nullptr), &parent.transform()}) {
        engine::GameObject& made = world.Instantiate(tank, {1.0f, 2.0f, 3.0f}, facingRight, under);
        const Configured* c = made.GetComponent<Configured>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(made.name, "Tank");
        EXPECT_EQ(c->speedSeenInAwake, 7);
        EXPECT_TRUE(c->sawChildInAwake);
        EXPECT_NEAR(glm::distance(c->positionSeenInAwake, engine::Vec3(1, 2, 3)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(made.transform().position(), engine::Vec3(1, 2, 3)), 0.0f, 1e-4f);
        // The barrel sits 2 ahead of the tank, and the tank faces +x.
        const engine::Vec3 barrel = made.FindChild("Barrel")->transform().position();
        // The quarter turn about up carries the barrel's local (0, 0, 2) to (2, 0, 0), and adding
        // the tank's (1, 2, 3) gives (3, 2, 3). The tolerance absorbs rounding in the rotation.
        EXPECT_NEAR(glm::distance(barrel, engine::Vec3(3, 2, 3)), 0.0f, 1e-4f);
    }
}

class Server : public Recorder {
  public:
    // Shared by all servers in the process. As a Ref it reads as empty once its server is
    // destroyed, without the server having to clear it.
    static engine::Ref<Server> instance;
    bool claimed = false;
    Server(Journal& journal, std::string label) : Recorder(journal, std::move(label)) {}
    void Awake() override {
        // The claim comes first and its result is kept, so a test can tell the holder from a
        // duplicate. A duplicate still notes its Awake, but is removed before its Start.
        claimed = engine::ClaimSingleInstance(instance, *this);
        Recorder::Awake();
    }
};
engine::Ref<Server> Server::instance;

TEST(SingleInstance, TheFirstStaysOverSceneLoadsAndLaterOnesRemoveThemselves) {
    Journal journal;
    engine::World world;
    // The static outlives a single test, so an earlier claim is dropped before the first load.
    Server::instance.reset();
    int built = 0;
    world.RegisterScene("Lobby", [&](engine::World& w) {
        ++built;
        // The load number goes into the label, so the journal tells the servers apart: server1 is
        // the first, server2 the duplicate.
        w.CreateObject("Server").AddComponent<Server>(journal, "server" + std::to_string(built));
    });
    world.LoadSceneNow("Lobby");
    world.Frame(0.001f);
    // Used as an identity across the next load, and valid until the Destroy below.
    Server* first = Server::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->claimed);

    // The scene never marks its server as a survivor; the first one stays because it claimed the
    // instance.
    world.LoadSceneNow("Lobby");  // the scene brings a second server
    world.Frame(0.001f);
    EXPECT_EQ(Server::instance.get(), first);
    EXPECT_EQ(journal.Count("server2.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("server2.Start"), 0) << "the duplicate never runs";
    EXPECT_EQ(world.FindObjectsOfType<Server>().size(), 1u);

    world.Destroy(first->gameObject());
    EXPECT_FALSE(Server::instance);
    world.LoadSceneNow("Lobby");  // once the first is gone a new one takes over
    ASSERT_TRUE(Server::instance);
    EXPECT_TRUE(Server::instance->claimed);
    // Surviving scene loads does not exempt the holder from EndAll, so the handle must read as
    // empty afterwards.
    world.EndAll();
    EXPECT_FALSE(Server::instance);
}

}  // namespace
