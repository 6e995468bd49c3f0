#include "automation/ScenarioDriver.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "World.h"
#include "automation/ScenarioParser.h"
#include "automation/ScenarioRun.h"

namespace engine {

struct ScenarioDriver::Installed {
    Installed(Scenario scenario, World& world, Platform& platform, std::function<void()> stop)
        : run(std::move(scenario), world, platform), stopProgram(std::move(stop)) {}

    void StopWhenFinished() {
        if (!run.finished() || stopped) return;
        stopped = true;
        if (stopProgram) stopProgram();
    }

    ScenarioRun run;
    std::function<void()> stopProgram;
    bool stopped = false;
    HookToken frameStart;  // the hooks go with the driver
    HookToken frameEnd;
};

ScenarioDriver::ScenarioDriver(Scenario scenario) : scenario_(std::move(scenario)) {}
ScenarioDriver::~ScenarioDriver() = default;

std::unique_ptr<ScenarioDriver> ScenarioDriver::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the scenario " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return FromText(text.str(), path, error);
}

std::unique_ptr<ScenarioDriver> ScenarioDriver::FromText(std::string_view text,
                                                         const std::string& source,
                                                         std::string& error) {
    Scenario scenario;
    if (!ParseScenario(text, source, scenario, error)) return nullptr;
    return std::unique_ptr<ScenarioDriver>(new ScenarioDriver(std::move(scenario)));
}

void ScenarioDriver::Install(World& world, Platform& platform, std::function<void()> stopProgram) {
    if (installed_) return;  // one run per driver
    installed_ = std::make_shared<Installed>(scenario_, world, platform, std::move(stopProgram));
    // The hooks hold the run weakly and keep it alive while they run: stopping the program
    // may drop the driver from inside its own hook.
    std::weak_ptr<Installed> weak = installed_;
    installed_->frameStart = world.AddFrameStartHook([weak] {
        if (auto installed = weak.lock()) installed->run.OnFrameStart();
    });
    installed_->frameEnd = world.AddFrameEndHook([weak] {
        if (auto installed = weak.lock()) {
            installed->run.OnFrameEnd();
            installed->StopWhenFinished();
        }
    });
}

int ScenarioDriver::exitCode() const {
    if (!installed_) return 1;
    installed_->run.EndUnfinished();
    return installed_->run.passed() ? 0 : 1;
}

bool ScenarioDriver::finished() const {
    return installed_ && installed_->run.finished();
}

std::string ScenarioDriver::failure() const {
    return installed_ ? installed_->run.failure() : std::string();
}

}  // namespace engine
