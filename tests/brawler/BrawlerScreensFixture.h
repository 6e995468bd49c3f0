#pragma once
// The brawler screens alone in a real world, as the scene builds them, with the seams that the
// server, the network manager, the camera and the own fighter will fill counted by the test.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "World.h"
#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerScreens.h"
#include "log/Log.h"
#include "ui/UiSystem.h"

namespace brawlertest {

class BrawlerScreensTest : public ::testing::Test {
  protected:
    BrawlerScreensTest() : screens(GangFighter::BuildBrawlerScreens(world)) {
        screens.onStartServer = [this] { ++starts; };
        screens.onJoin = [this] { ++joins; };
        screens.onToggleView = [this] { ++views; };
        screens.onClick = [this] { ++clicks; };
        world.Frame(testsupport::kFrame);
    }

    bool Shown(std::string_view name) const {
        const engine::GameObject* object = world.FindIncludingInactive(name);
        return object && engine::UiSystem::IsShown(*object);
    }
    bool Active(std::string_view name) const {
        const engine::GameObject* object = world.FindIncludingInactive(name);
        return object && object->activeSelf();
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
    engine::Vec2 Centre(std::string_view name) const {
        return world.Find(name)->GetComponent<engine::RectTransform>()->screenRect().center();
    }
    void Open(std::string_view screen) {
        screens.OpenScreen(screen);
        world.Frame(testsupport::kFrame);
    }

    engine::LogCapture log;
    engine::World world;
    GangFighter::CanvasManager& screens;
    int starts = 0;
    int joins = 0;
    int views = 0;
    int clicks = 0;
};

}  // namespace brawlertest
