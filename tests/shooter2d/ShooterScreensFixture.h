#pragma once
// The shooter screens alone in a real world, as the scene builds them, with the seams that the
// network manager and the local gunner will fill counted by the test.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FrameLoop.h"
#include "ScreensFixture.h"
#include "audio/AudioOutput.h"
#include "automation/Probe.h"
#include "shooter2d/ShooterCanvasManager.h"
#include "shooter2d/ShooterScreens.h"

namespace shootertest {

class ShooterScreensTest : public testsupport::ScreensWorld {
  protected:
    ShooterScreensTest() : screens(Shooter2D::BuildShooterScreens(world)) {
        screens.onPlay = [this] { ++plays; };
        world.Frame(testsupport::kFrame);
    }

    bool Active(std::string_view name) const {
        const engine::GameObject* object = world.FindIncludingInactive(name);
        return object && object->activeInHierarchy();
    }
    int Plays(std::string_view clip) { return world.audio().playCount(std::string(clip)); }
    /// The game screen of a running game, as the network manager fills it.
    void OpenGame() {
        screens.OpenScreen(1);
        screens.txtLocalPlayerName->text = "Ana";
        screens.txtNetworkPlayerName->text = "Bo";
        screens.localPlayerImg->picture = screens.FaceOf(2);
        screens.networkPlayerImg->picture = screens.FaceOf(3);
        world.Frame(testsupport::kFrame);
    }

    Shooter2D::ShooterCanvasManager& screens;
    int plays = 0;
};

}  // namespace shootertest
