#pragma once
// The pool screens alone in a real world, as the scene builds them, with the seams that the
// network manager and the game flow will fill counted by the test.
#include <string_view>

#include "FrameLoop.h"
#include "ScreensFixture.h"
#include "automation/Probe.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolScreens.h"

namespace pooltest {

class PoolScreensTest : public testsupport::ScreensWorld {
  protected:
    PoolScreensTest() : screens(Pool::BuildPoolScreens(world)) {
        screens.onPlay = [this] { ++plays; };
        screens.onConcede = [this] { ++concedes; };
        world.Frame(testsupport::kFrame);
    }

    /// The game screen of a running game, as the network manager opens it.
    void OpenGame(std::string_view group = "solid") {
        screens.OpenScreen(1);
        screens.SetUIBallsSlots(group);
        world.Frame(testsupport::kFrame);
    }

    Pool::PoolCanvasManager& screens;
    int plays = 0;
    int concedes = 0;
};

}  // namespace pooltest
