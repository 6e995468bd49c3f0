#pragma once
// A small screen to drive: a status text, a button that writes to it, an input field, a
// slider and a dialog that covers everything when shown. Frames advance by exactly 1/60 s,
// so times in the tests are frame counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "Application.h"
#include "Platform.h"
#include "World.h"
#include "automation/Probe.h"
#include "automation/ScenarioDriver.h"
#include "log/Log.h"
#include "ui/UiBuilder.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

struct TestScreen {
    TestScreen() {
        Log::SetQuiet(true);
        Probe::Clear();
        screen = &ui::MakeCanvas(world, "Screen");
        status = ui::MakeText(*screen, "txtStatus", "idle", 24).GetComponent<Text>();
        ui::Layout(status->gameObject()).Place({0.5f, 0.0f}, {400, 40}, {0, 20});
        GameObject& go = ui::MakeButton(*screen, "btnGo", "Go", [this] {
            ++clicks;
            status->text = "clicked";
        });
        ui::Layout(go).Place({0.5f, 0.5f}, {200, 60}, {0, 0});
        GameObject& field = ui::MakeInputField(*screen, "fieldName", "your name");
        ui::Layout(field).Place({0.5f, 0.5f}, {300, 50}, {0, 100});
        GameObject& slider = ui::MakeSlider(*screen, "slider", 0.0f, 10.0f, 0.0f);
        ui::Layout(slider).Place({0.5f, 1.0f}, {400, 30}, {0, -40});

        dialog = &ui::MakePanel(*screen, "Dialog", Color{0, 0, 0, 0.6f});
        GameObject& ok =
            ui::MakeButton(*dialog, "btnOk", "OK", [this] { dialog->SetActive(false); });
        ui::Layout(ok).Place({0.5f, 1.0f}, {160, 50}, {0, -100});
        ui::MakeText(*dialog, "txtMessage", "hello", 24);
        dialog->SetActive(false);
    }
    ~TestScreen() {
        Probe::Clear();
        Log::SetQuiet(false);
    }

    /// Parses and installs a scenario; fails the test when it does not parse.
    ScenarioDriver& Start(std::string_view text) {
        std::string error;
        driver = ScenarioDriver::FromText(text, "t.scenario", error);
        EXPECT_TRUE(driver) << error;
        if (!driver) driver = ScenarioDriver::FromText("log never", "t.scenario", error);
        driver->Install(world, *platform, [this] { ++stops; });
        return *driver;
    }

    /// Installs a driver that follows the lines arriving on `fd`.
    ScenarioDriver& Follow(int fd) {
        driver = ScenarioDriver::FromInput(fd, "stdin");
        driver->Install(world, *platform, [this] { ++stops; });
        return *driver;
    }

    /// Runs frames until the driver asks to stop or `maxFrames` have run; returns frames run.
    int RunFrames(int maxFrames) {
        int frames = 0;
        while (frames < maxFrames && stops == 0) {
            world.Frame(kFrame);
            ++frames;
            // As the main loop does once it has acted on a quit.
            Application::ClearQuitRequest();
        }
        return frames;
    }

    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    World world;
    std::unique_ptr<Platform> platform = CreateHeadlessPlatform({});
    LogCapture log;
    std::unique_ptr<ScenarioDriver> driver;
    GameObject* screen = nullptr;
    GameObject* dialog = nullptr;
    Text* status = nullptr;
    int clicks = 0;
    int stops = 0;
};

class DriverFixture : public ::testing::Test, public TestScreen {};

}  // namespace engine::testing
