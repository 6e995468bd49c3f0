// Destroy: gone at once for every reader, storage and OnDestroy at the end of the frame, once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Journal.h"
#include "Ref.h"
#include "World.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;

// Runs an action in its Update, then records what the rest of the frame sees.
class Actor : public engine::Component {
  public:
    // One-shot work for the next Update; while it is empty, Update does nothing.
    std::function<void()> action;
    void Update() override {
        // The exchange empties the member before the call, so the action runs in one Update only
        // and later frames cannot repeat its destroys. The moved-out function is a temporary that
        // lives until the call returns.
        if (action) std::exchange(action, nullptr)();
    }
};

// A three-level tree with a recorder on each level, plus an actor that acts on it from inside a
// frame. Member order matters: the references are initialised from the world, so it has to be
// declared before them.
struct Scene {
    Journal journal;  // outlives the world, whose objects write to it when destroyed
    engine::World world;
    engine::GameObject& root = world.CreateObject("Root");
    engine::GameObject& child = world.CreateObject("Child", &root.transform());
    engine::GameObject& grandchild = world.CreateObject("Grandchild", &child.transform());
    // Created last, so its Update comes after those of the tree. That is why the first test still
    // expects the three Update entries in a frame whose action destroys the tree.
    Actor& actor = world.CreateObject("Actor").AddComponent<Actor>();

    Scene() {
        root.AddComponent<Recorder>(journal, "root");
        child.AddComponent<Recorder>(journal, "child");
        grandchild.AddComponent<Recorder>(journal, "grandchild");
    }
};

TEST(Destroy, AnObjectIsGoneAtOnceButItsOnDestroyWaitsForTheFrameEnd) {
    Scene s;
    engine::Ref<engine::GameObject> rootRef = s.root;
    // Watches a component one level below the destroyed object, to show that the destroy empties
    // references to everything beneath it too.
    engine::Ref<Recorder> childRecorder = s.child.GetComponent<Recorder>();
    // This frame gets Start out of the way, and taking the entries drops all that was noted so
    // far, so the later comparison holds the second frame alone.
    s.world.Frame(0.001f);
    s.journal.TakeNew();

    bool goneAtOnce = false;
    bool findsNothing = false;
    // The checks run inside the action because the tree's storage lasts only until the frame ends.
    // Their results go into the two flags; afterwards neither the root nor the child may be
    // touched through the scene's references.
    s.actor.action = [&] {
        s.world.Destroy(s.root);
        goneAtOnce = !rootRef && !childRecorder && s.root.destroyed() && s.child.destroyed();
        findsNothing = s.world.Find("Root") == nullptr && s.world.Find("Root/Child") == nullptr;
        EXPECT_EQ(s.journal.Count("root.OnDestroy"), 0) << "OnDestroy waits for the frame end";
    };
    s.world.Frame(0.001f);
    EXPECT_TRUE(goneAtOnce);
    EXPECT_TRUE(findsNothing);
    // The destroyed objects miss their LateUpdate; OnDestroy runs once the frame's work is done.
    EXPECT_EQ(
        s.journal.TakeNew(),
        (std::vector<std::string>{"root.Update", "child.Update", "grandchild.Update",
                                  "root.OnDestroy", "child.OnDestroy", "grandchild.OnDestroy"}));
    // A further frame has to stay silent: no callback and no second OnDestroy from objects already
    // gone.
    s.world.Frame(0.001f);
    EXPECT_EQ(s.journal.TakeNew(), std::vector<std::string>{});
    EXPECT_EQ(s.world.AllObjects().size(), 1u) << "only the actor is left";
}

TEST(Destroy, OnDestroyRunsOnceHoweverTheDestroyIsAsked) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> destroy;
    };
    // In each case the root is destroyed at some point, so all three labels must end with exactly
    // one OnDestroy, whatever else was asked before or after.
    const Case cases[] = {
        {"the same object twice",
         [](Scene& s) {
             s.world.Destroy(s.root);
             s.world.Destroy(s.root);
         }},
        {"a child, then its parent",
         [](Scene& s) {
             s.world.Destroy(s.child);
             s.world.Destroy(s.root);
         }},
        {"a parent, then its child",
         [](Scene& s) {
             s.world.Destroy(s.root);
             s.world.Destroy(s.grandchild);
         }},
        {"a component, then its object",
         [](Scene& s) {
             // Only the recorder goes here; its object stays until the root's destroy reaches it,
             // which must not count the recorder again.
             s.world.Destroy(*s.child.GetComponent<Recorder>());
             s.world.Destroy(s.root);
         }},
        {"its object, then the component",
         [](Scene& s) {
             // Fetched before the destroy. The reference can still be passed on afterwards, as
             // storage is kept until the frame ends.
             Recorder& recorder = *s.child.GetComponent<Recorder>();
             s.world.Destroy(s.root);
             s.world.Destroy(recorder);
         }},
    };
    for (const Case& c : cases) {
        // A fresh scene per case starts the counts at zero.
        Scene s;
        s.actor.action = [&] { c.destroy(s); };
        s.world.Frame(0.001f);
        // The second frame would bring out an OnDestroy repeated late.
        s.world.Frame(0.001f);
        for (const char* label : {"root", "child", "grandchild"})
            EXPECT_EQ(s.journal.Count(std::string(label) + ".OnDestroy"), 1)
                << c.what << ": " << label;
    }
}

TEST(Destroy, DestroyingAChildDetachesItAndLeavesTheParent) {
    Scene s;
    // The grandchild is not named, yet it goes along with its parent, as the last count shows.
    // Only the root and the actor may be read after the frame.
    s.actor.action = [&] { s.world.Destroy(s.child); };
    s.world.Frame(0.001f);
    EXPECT_FALSE(s.root.destroyed());
    EXPECT_TRUE(s.root.transform().children().empty());
    EXPECT_EQ(s.root.FindChild("Child"), nullptr);
    EXPECT_EQ(s.journal.Count("root.OnDestroy"), 0);
    EXPECT_EQ(s.journal.Count("grandchild.OnDestroy"), 1);
}

TEST(Destroy, AComponentAloneGoesWithoutItsObject) {
    Scene s;
    // Held as a Ref because it is tested after the frame, when a plain reference would dangle.
    engine::Ref<Recorder> recorder = s.root.GetComponent<Recorder>();
    s.actor.action = [&] { s.world.Destroy(*recorder); };
    s.world.Frame(0.001f);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(s.root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(s.root.components().size(), 0u);
    // The label belongs to the recorder on the root, so this counts the component's OnDestroy
    // while the object itself lives on. The transform is not among the components counted above.
    EXPECT_EQ(s.journal.Count("root.OnDestroy"), 1);
    EXPECT_FALSE(s.root.destroyed());
}

// Destroys another object from its own OnDestroy, as a manager takes its pieces with it.
class Owner : public Recorder {
  public:
    using Recorder::Recorder;
    // Empties when the piece is destroyed elsewhere, hence the test before it is used.
    engine::Ref<engine::GameObject> piece;
    void OnDestroy() override {
        // The base call writes the journal entry that the test counts.
        Recorder::OnDestroy();
        if (piece) gameObject().world().Destroy(*piece);
    }
};

TEST(Destroy, OnDestroyThatDestroysMoreIsSafeAtASceneLoad) {
    // The owner is a scene object with a child; its piece survives scene loads, so only the
    // owner's OnDestroy destroys it, while the scene's objects are being destroyed.
    Journal journal;
    engine::World world;
    // The next scene creates nothing, so whatever is left after the load would be a leftover of
    // the old one.
    world.RegisterScene("Next", [](engine::World&) {});
    engine::GameObject& owner = world.CreateObject("Owner");
    engine::GameObject& ownerChild = world.CreateObject("OwnerChild", &owner.transform());
    ownerChild.AddComponent<Recorder>(journal, "ownerChild");
    engine::GameObject& piece = world.CreateObject("Piece");
    // The recorder sits on the piece's child, so its entry also proves that the late destroy
    // reaches down the piece's tree.
    world.CreateObject("PieceChild", &piece.transform())
        .AddComponent<Recorder>(journal, "pieceChild");
    world.DontDestroyOnLoad(piece);
    owner.AddComponent<Owner>(journal, "owner").piece = piece;

    // No frame runs in this test: the load itself has to finish all destroys, including the one
    // asked for during the owner's OnDestroy.
    world.LoadSceneNow("Next");
    for (const char* label : {"owner", "ownerChild", "pieceChild"})
        EXPECT_EQ(journal.Count(std::string(label) + ".OnDestroy"), 1) << label;
    EXPECT_TRUE(world.AllObjects().empty());
}

// Destroys itself while the program quits.
class QuitLeaver : public Recorder {
  public:
    using Recorder::Recorder;
    void OnApplicationQuit() override {
        Recorder::OnApplicationQuit();
        // Asks for the destroy while quit callbacks are still being delivered, so the object list
        // may not lose or repeat an entry because of it.
        gameObject().world().Destroy(gameObject());
    }
};

TEST(Destroy, AnObjectDestroyingItselfDuringQuitStillLetsEveryoneQuit) {
    Journal journal;
    engine::World world;
    world.CreateObject("First").AddComponent<QuitLeaver>(journal, "first");
    world.CreateObject("Second").AddComponent<Recorder>(journal, "second");
    // Called outside a frame, so both the quit callbacks and the destroys must be complete when it
    // returns. The first object is asked to go twice, by itself and by the shutdown, and still
    // gets one OnDestroy.
    world.EndAll();
    EXPECT_EQ(journal.Count("first.OnApplicationQuit"), 1);
    EXPECT_EQ(journal.Count("second.OnApplicationQuit"), 1);
    EXPECT_EQ(journal.Count("first.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("second.OnDestroy"), 1);
    EXPECT_TRUE(world.AllObjects().empty());
}

}  // namespace
