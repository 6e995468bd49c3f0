// Frame hooks added and removed from inside hooks, for each kind of hook, and tokens that
// outlive their world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Hooks.h"
#include "World.h"

namespace {

using Entries = std::vector<std::string>;

// One frame of exactly one fixed step, so each kind of hook runs once per frame.
constexpr float kOneStepFrame = 0.02f;

struct HookKind {
    const char* name;
    engine::HookToken (*add)(engine::World& world, std::function<void()> hook);
};

const HookKind kKinds[] = {
    {"FrameStart",
     [](engine::World& world, std::function<void()> hook) {
         return world.AddFrameStartHook(std::move(hook));
     }},
    {"FixedStep",
     [](engine::World& world, std::function<void()> hook) {
         return world.AddFixedStepHook([hook = std::move(hook)](float) { hook(); });
     }},
    {"FrameEnd", [](engine::World& world,
                    std::function<void()> hook) { return world.AddFrameEndHook(std::move(hook)); }},
};

class HookPass : public ::testing::TestWithParam<HookKind> {
  protected:
    /// Registers a hook of the kind under test that notes `label` and then runs `then`.
    std::size_t Add(std::string label, std::function<void()> then = {}) {
        tokens.push_back(GetParam().add(world, [this, label = std::move(label), then] {
            ran.push_back(label);
            if (then) then();
        }));
        return tokens.size() - 1;
    }
    /// Runs one pass of the hooks under test; returns the labels that ran in it.
    Entries Pass() {
        ran.clear();
        world.Frame(kOneStepFrame);
        return ran;
    }

    Entries ran;
    std::vector<engine::HookToken> tokens;  // declared first: they go after the world
    engine::World world;
};

TEST_P(HookPass, HooksAddedDuringAPassRunFromTheNextPass) {
    // Enough hooks that the list grows while the pass walks it.
    bool added = false;
    Add("adder", [&] {
        if (std::exchange(added, true)) return;
        for (int i = 0; i < 40; ++i) Add("new" + std::to_string(i));
    });
    EXPECT_EQ(Pass(), Entries{"adder"});
    const Entries second = Pass();
    ASSERT_EQ(second.size(), 41u);
    EXPECT_EQ(second.front(), "adder");
    EXPECT_EQ(second.back(), "new39");
}

TEST_P(HookPass, HooksRemovedDuringAPassDoNotRunAgain) {
    // The first removes itself by dropping its token while it runs, and the third hook, which
    // has not run yet in this pass; the second goes on.
    std::size_t third = 0;
    const std::size_t first = Add("first", [&] {
        tokens[first] = engine::HookToken{};
        tokens[third].Remove();
    });
    Add("second");
    third = Add("third");
    EXPECT_EQ(Pass(), (Entries{"first", "second"}));
    EXPECT_EQ(Pass(), Entries{"second"});
    EXPECT_FALSE(tokens[third].holdsHook());
}

TEST_P(HookPass, AHookOwningAnotherHooksTokenTakesThatHookAlongWhenItGoes) {
    const std::size_t owned = Add("owned");
    std::size_t owner = 0;
    auto keep = std::make_shared<engine::HookToken>(std::move(tokens[owned]));
    owner = Add("owner", [this, &owner, keep = std::move(keep)] {
        tokens[owner] = engine::HookToken{};  // its captures, and the token they keep, go too
    });
    EXPECT_EQ(Pass(), (Entries{"owned", "owner"}));
    EXPECT_EQ(Pass(), Entries{});
}

TEST_P(HookPass, AMovedTokenKeepsItsHookAndAnOverwrittenOneLetsGo) {
    const std::size_t kept = Add("kept");
    const std::size_t replaced = Add("replaced");
    engine::HookToken moved = std::move(tokens[kept]);
    EXPECT_FALSE(tokens[kept].holdsHook());
    tokens[replaced] = std::move(moved);  // the hook "replaced" goes; "kept" stays
    EXPECT_EQ(Pass(), Entries{"kept"});
}

INSTANTIATE_TEST_SUITE_P(EachKind, HookPass, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<HookKind>& kind) {
                             return std::string(kind.param.name);
                         });

TEST(HookToken, OutlivesItsWorldAndDoesNothingThen) {
    engine::HookToken start;
    engine::HookToken fixed;
    engine::HookToken end;
    {
        engine::World world;
        start = world.AddFrameStartHook([] {});
        fixed = world.AddFixedStepHook([](float) {});
        end = world.AddFrameEndHook([] {});
        world.Frame(kOneStepFrame);
    }
    end.Remove();  // after the world, early
    EXPECT_FALSE(end.holdsHook());
    // `start` and `fixed` go with this scope, after their world.
}

}  // namespace
