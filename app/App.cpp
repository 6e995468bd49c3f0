#include "App.h"

#include <memory>
#include <string>

#include "GameCatalog.h"
#include "Platform.h"
#include "PlatformChoice.h"
#include "Runner.h"
#include "World.h"
#include "launcher/LauncherScene.h"
#include "log/Log.h"

#if __has_include("automation/ScenarioDriver.h")
#include "automation/ScenarioDriver.h"
#define LANARCADE_HAS_DRIVER 1
#endif

namespace lanarcade {

int RunApp(const CommandLine& cl) {
    if (!cl.logPrefix.empty()) engine::Log::SetPrefix(cl.logPrefix + " ");

    const GameInfo* directGame = nullptr;
    if (!cl.game.empty()) {
        directGame = FindGame(cl.game);
        if (!directGame) {
            std::string known;
            for (const GameInfo& g : Games()) known += (known.empty() ? "" : ", ") + g.id;
            engine::Log::Out("lanarcade: no game named \"" + cl.game + "\" (games: " + known + ")");
            return 2;
        }
    }

    std::string error;
    std::unique_ptr<engine::Platform> platform = CreatePlatform(cl, error);
    if (!platform) {
        engine::Log::Out("lanarcade: " + error);
        return 1;
    }

    engine::World world;
    world.RegisterScene(kLauncherScene, BuildLauncherScene);
    for (const GameInfo& g : Games()) world.RegisterScene(g.id, g.buildScene);

    engine::Runner runner(world, *platform);
    const bool fromLauncher = directGame == nullptr;
    runner.onQuit = [&] {
        // Inside a game opened from the launcher, quitting leaves the game; anywhere else, or
        // when the window was closed, it ends the program after the scene's quit steps.
        if (fromLauncher && world.activeScene() != kLauncherScene && !platform->windowClosed()) {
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

    world.LoadSceneNow(directGame ? directGame->id : kLauncherScene);
    runner.Run();
    if (world.activeScene().size()) world.EndAll();

#ifdef LANARCADE_HAS_DRIVER
    if (driver) return driver->exitCode();
#endif
    return 0;
}

}  // namespace lanarcade
