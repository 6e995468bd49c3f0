// Per-scene services: made on first use, found by every object of the scene, and destroyed
// newest first once the unloaded objects' OnDestroy ran, however the scene ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Journal.h"
#include "World.h"

namespace {

using enginetest::Journal;
using Entries = std::vector<std::string>;

// Two services; the physics asks for the registry in its constructor, so the registry is the
// older one and must outlive it.
struct Registry {
    explicit Registry(engine::World&) {}
    ~Registry() { journal->Add("~Registry"); }
    Journal* journal = nullptr;
};

// Steps with the world's fixed step for as long as it lives, as a physics world does.
struct Physics {
    explicit Physics(engine::World& w)
        : world(w),
          registry(w.services().Get<Registry>()),
          step(w.AddFixedStepHook([this](float) { ++steps; })) {}
    ~Physics() {
        const bool found = world.services().Find<Registry>() == &registry;
        journal->Add(std::string("~Physics, registry ") + (found ? "found" : "gone"));
    }
    engine::World& world;
    Registry& registry;
    engine::HookToken step;
    int steps = 0;
    Journal* journal = nullptr;
};

// A body that asks for the physics in Awake and takes itself out of it in OnDestroy.
class Body : public engine::Component {
  public:
    explicit Body(Journal& journal) : journal_(journal) {}
    void Awake() override {
        Physics& physics = gameObject().world().services().Get<Physics>();
        physics.journal = &journal_;
        physics.registry.journal = &journal_;
    }
    void OnDestroy() override {
        const bool found = gameObject().world().services().Find<Physics>() != nullptr;
        journal_.Add(std::string("body.OnDestroy, physics ") + (found ? "found" : "gone"));
    }

  private:
    Journal& journal_;
};

struct UnloadCase {
    const char* how;
    std::function<void(std::unique_ptr<engine::World>&)> unload;
};

TEST(SceneServices, GoNewestFirstAfterTheUnloadedObjectsOnDestroyHoweverTheSceneEnds) {
    const UnloadCase cases[] = {
        {"a scene load", [](auto& world) { world->LoadSceneNow("Empty"); }},
        {"a scene load asked in a frame",
         [](auto& world) {
             const engine::HookToken asks =
                 world->AddFrameStartHook([&] { world->LoadScene("Empty"); });
             world->Frame(0.02f);
         }},
        {"the quit pass", [](auto& world) { world->EndAll(); }},
        {"the world's end", [](auto& world) { world.reset(); }},
    };
    for (const UnloadCase& c : cases) {
        SCOPED_TRACE(c.how);
        Journal journal;
        auto world = std::make_unique<engine::World>();
        world->RegisterScene(
            "Level", [&](engine::World& w) { w.CreateObject("Ball").AddComponent<Body>(journal); });
        world->RegisterScene("Empty", [](engine::World&) {});
        world->LoadSceneNow("Level");
        world->Frame(0.02f);
        ASSERT_EQ(world->services().size(), 2u);
        EXPECT_EQ(world->services().Find<Physics>()->steps, 1);

        c.unload(world);
        EXPECT_EQ(journal.TakeNew(), (Entries{"body.OnDestroy, physics found",
                                              "~Physics, registry found", "~Registry"}));
        if (!world) continue;
        EXPECT_EQ(world->services().size(), 0u);
        world->Frame(0.02f);  // the physics' step hook went with it
    }
}

}  // namespace
