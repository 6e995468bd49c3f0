#include "App.h"

#include <memory>
#include <string>

#include "GameCatalog.h"
#include "Platform.h"
#include "PlatformChoice.h"
#include "QuitDeadline.h"
#include "QuitSignals.h"
#include "Runner.h"
#include "World.h"
#include "launcher/LauncherScene.h"
#include "log/Log.h"
#include "testscenes/TestScenes.h"

#if __has_include("automation/ScenarioDriver.h")
#include "automation/ScenarioDriver.h"
#define LANARCADE_HAS_DRIVER 1
#endif

namespace lanarcade {
namespace {

template <class Entries>
std::string IdsOf(const Entries& entries) {
    std::string ids;
    for (const auto& entry : entries) ids += (ids.empty() ? "" : ", ") + entry.id;
    return ids;
}

// The scene to open first: the launcher, a game (--game) or a test scene (--scene). Empty, after
// saying which names there are, when the one asked for is unknown.
std::string FirstScene(const CommandLine& cl) {
    if (!cl.game.empty()) {
        if (FindGame(cl.game)) return cl.game;
        engine::Log::Out("lanarcade: no game named \"" + cl.game + "\" (games: " + IdsOf(Games()) +
                         ")");
        return {};
    }
    if (!cl.scene.empty()) {
        if (FindTestScene(cl.scene)) return cl.scene;
        engine::Log::Out("lanarcade: no test scene named \"" + cl.scene +
                         "\" (scenes: " + IdsOf(TestScenes()) + ")");
        return {};
    }
    return kLauncherScene;
}

}  // namespace

SettingsOverrides SettingsOverridesFor(const CommandLine& cl) {
    SettingsOverrides overrides;
    overrides.network = NetworkSettings::FromEnvironment();
    if (!cl.networkInterface.empty()) overrides.network.interfaceSelector = cl.networkInterface;
    if (!cl.serverAddress.empty()) overrides.network.serverAddress = cl.serverAddress;
    overrides.fullscreen = cl.fullscreen;
    return overrides;
}

int RunApp(const CommandLine& cl, LiveSettings& settings) {
    if (!cl.logPrefix.empty()) engine::Log::SetPrefix(cl.logPrefix + " ");

    const std::string firstScene = FirstScene(cl);
    if (firstScene.empty()) return 2;

    // Before the platform, and gone after it: SIGTERM, SIGINT and SIGHUP quit the way a closed
    // window does, and a program whose quit stalls still ends a second later.
    const engine::QuitSignals quitSignals;
    const engine::QuitDeadline quitDeadline(quitSignals);

    std::string error;
    std::unique_ptr<engine::Platform> platform =
        CreatePlatform(cl, settings.startsFullscreen(), error);
    if (!platform) {
        engine::Log::Out("lanarcade: " + error);
        return 1;
    }
    // Gone before the platform: a change in the launcher reaches its window and sound.
    const LiveSettings::Installation installedSettings(settings, platform.get());

    engine::World world;
    world.RegisterScene(kLauncherScene, BuildLauncherScene);
    for (const GameInfo& g : Games()) world.RegisterScene(g.id, g.buildScene);
    for (const TestScene& s : TestScenes()) world.RegisterScene(s.id, s.buildScene);

    engine::Runner runner(world, *platform);
    runner.quitSignals = &quitSignals;
    const bool fromLauncher = firstScene == kLauncherScene;
    runner.onQuit = [&] {
        // Inside a game opened from the launcher, quitting leaves the game; anywhere else, or
        // when the window was closed or a signal came, it ends the program after the scene's
        // quit steps.
        const bool programEnds = platform->windowClosed() || runner.quitSignal() != 0;
        if (fromLauncher && world.activeScene() != kLauncherScene && !programEnds) {
            // At once: the game must not run another frame and ask to quit again.
            world.SwitchSceneNow(kLauncherScene);
        } else {
            world.EndAll();
            runner.Stop();
        }
    };

#ifdef LANARCADE_HAS_DRIVER
    std::unique_ptr<engine::ScenarioDriver> driver;
    if (!cl.scenario.empty()) {
        driver = engine::ScenarioDriver::Load(cl.scenario, error);
        if (!driver) {
            engine::Log::Out("lanarcade: " + error);
            return 2;
        }
        driver->Install(world, *platform, [&] {
            world.EndAll();
            runner.Stop();
        });
    }
#else
    if (!cl.scenario.empty()) {
        engine::Log::Out("lanarcade: this build has no automation driver");
        return 2;
    }
#endif

    long long framesRun = 0;
    engine::HookToken framesHook;
    if (cl.frames > 0) {
        framesHook = world.AddFrameEndHook([&] {
            if (++framesRun >= cl.frames) {
                if (!cl.screenshot.empty()) {
                    platform->Render(world);
                    std::string shotError;
                    if (!platform->SaveScreenshot(world, cl.screenshot, shotError))
                        engine::Log::Error(shotError);
                }
                world.EndAll();
                runner.Stop();
            }
        });
    }

    world.LoadSceneNow(firstScene);
    runner.Run();
    if (world.activeScene().size()) world.EndAll();

#ifdef LANARCADE_HAS_DRIVER
    if (driver) {
        // A run that a signal stopped neither passed nor failed: the status says which signal,
        // as a process it had killed would (a test host's services are stopped so).
        const bool stoppedBySignal = !driver->finished() && runner.quitSignal() != 0;
        const int status = driver->exitCode();
        return stoppedBySignal ? 128 + runner.quitSignal() : status;
    }
#endif
    return 0;
}

}  // namespace lanarcade
