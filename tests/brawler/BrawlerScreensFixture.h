#pragma once
// The brawler screens alone in a real world, as the scene builds them, with the seams that the
// server, the network manager, the camera and the own fighter will fill counted by the test.
#include <string_view>

#include "FrameLoop.h"
#include "ScreensFixture.h"
#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerScreens.h"

namespace brawlertest {

class BrawlerScreensTest : public testsupport::ScreensWorld {
  protected:
    BrawlerScreensTest() : screens(GangFighter::BuildBrawlerScreens(world)) {
        screens.onStartServer = [this] { ++starts; };
        screens.onJoin = [this] { ++joins; };
        screens.onToggleView = [this] { ++views; };
        screens.onClick = [this] { ++clicks; };
        world.Frame(testsupport::kFrame);
    }

    bool Active(std::string_view name) const {
        const engine::GameObject* object = world.FindIncludingInactive(name);
        return object && object->activeSelf();
    }
    void Open(std::string_view screen) {
        screens.OpenScreen(screen);
        world.Frame(testsupport::kFrame);
    }

    GangFighter::CanvasManager& screens;
    int starts = 0;
    int joins = 0;
    int views = 0;
    int clicks = 0;
};

}  // namespace brawlertest
