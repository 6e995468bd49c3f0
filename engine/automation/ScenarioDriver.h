#pragma once
// Drives a run, headless or windowed, by a scenario file: presses widgets through the UI's
// own hit testing, types, holds keys, sets axes, drags, waits for texts, visibility and named
// values, asserts, dumps the scene tree, takes screenshots and quits. The format is in
// docs/scenarios.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "automation/Scenario.h"

namespace engine {

class Platform;
class ScenarioRun;
class World;

class ScenarioDriver {
  public:
    /// Reads and parses a scenario file; null with `error` naming the file and line if bad.
    static std::unique_ptr<ScenarioDriver> Load(const std::string& path, std::string& error);
    /// The same from text; `source` names it in messages.
    static std::unique_ptr<ScenarioDriver> FromText(std::string_view text,
                                                    const std::string& source, std::string& error);
    ~ScenarioDriver();
    ScenarioDriver(const ScenarioDriver&) = delete;
    ScenarioDriver& operator=(const ScenarioDriver&) = delete;

    /// Runs the steps from the world's next frame on. When the scenario ends (passed, failed
    /// or quit) it calls `stopProgram` at the end of that frame. Its hooks leave the world
    /// with the driver. A run still going 2 s past its scenario-timeout on the wall clock
    /// (a frame that never ends) is failed from a thread of the driver's own, which ends the
    /// process with status 1.
    void Install(World& world, Platform& platform, std::function<void()> stopProgram);

    /// 0 when the scenario passed, 1 otherwise. A run that ended before the scenario did
    /// counts as failed, and the first call says at which step it stopped.
    int exitCode() const;
    bool finished() const;
    /// The failure line, empty unless the run failed.
    std::string failure() const;

  private:
    explicit ScenarioDriver(Scenario scenario);

    struct Installed;
    Scenario scenario_;
    std::shared_ptr<Installed> installed_;
};

}  // namespace engine
