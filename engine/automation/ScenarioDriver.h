#pragma once
// Drives a run, headless or windowed, by a scenario file or stream: presses widgets through the
// UI's own hit testing, types, holds keys, sets axes, drags, waits for texts, visibility and named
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

/// The scenario "file" that is standard input, read line by line as it arrives.
inline constexpr std::string_view kStandardInput = "-";

class ScenarioDriver {
  public:
    /// Reads and parses a scenario file; null with `error` naming the file and line if bad.
    /// kStandardInput follows standard input instead (FromInput).
    static std::unique_ptr<ScenarioDriver> Load(const std::string& path, std::string& error);
    /// The same from text; `source` names it in messages.
    static std::unique_ptr<ScenarioDriver> FromText(std::string_view text,
                                                    const std::string& source, std::string& error);
    /// Follows the lines that arrive on `fd` (not owned; open while the run lasts), each step
    /// once its line has come, never waiting for input within a frame. A bad line fails the
    /// run when it arrives, naming `source` and the line; the input's end ends the run as a
    /// quit step does, once the steps before it are done. No scenario timeout unless a
    /// scenario-timeout line sets one.
    static std::unique_ptr<ScenarioDriver> FromInput(int fd, const std::string& source);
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
    ScenarioDriver(Scenario scenario, int inputFd);

    struct Installed;
    Scenario scenario_;
    int inputFd_;  // -1: the scenario is all in scenario_
    std::shared_ptr<Installed> installed_;
};

}  // namespace engine
