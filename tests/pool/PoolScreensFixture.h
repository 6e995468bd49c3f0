#pragma once
// The pool screens alone in a real world, as the scene builds them, with the seams that the
// network manager and the game flow will fill counted by the test.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "World.h"
#include "automation/Probe.h"
#include "log/Log.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolScreens.h"
#include "ui/UiSystem.h"

namespace pooltest {

class PoolScreensTest : public ::testing::Test {
  protected:
    PoolScreensTest() : screens(Pool::BuildPoolScreens(world)) {
        screens.onPlay = [this] { ++plays; };
        screens.onConcede = [this] { ++concedes; };
        world.Frame(testsupport::kFrame);
    }

    bool Shown(std::string_view name) const {
        const engine::GameObject* object = world.FindIncludingInactive(name);
        return object && engine::UiSystem::IsShown(*object);
    }
    std::string Text(std::string_view name) const {
        const engine::GameObject* object = world.FindIncludingInactive(name);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("(missing)");
    }
    std::string FocusedName() const {
        const engine::Selectable* focused = engine::UiSystem::Focused(world);
        return focused ? focused->gameObject().name : "nothing";
    }
    /// The game screen of a running game, as the network manager opens it.
    void OpenGame(std::string_view group = "solid") {
        screens.OpenScreen(1);
        screens.SetUIBallsSlots(group);
        world.Frame(testsupport::kFrame);
    }

    engine::LogCapture log;
    engine::World world;
    Pool::PoolCanvasManager& screens;
    int plays = 0;
    int concedes = 0;
};

}  // namespace pooltest
