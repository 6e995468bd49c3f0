#pragma once
// Reads a scenario's text into steps (the format is described in docs/scenarios.md).
#include <optional>
#include <string>
#include <string_view>

#include "automation/Scenario.h"

namespace engine {

/// Seconds a wait gives its condition when the line names no timeout.
inline constexpr double kDefaultWaitTimeout = 10.0;

/// Reads a scenario one line at a time, as a stream gives it: a default-timeout line holds for
/// the lines after it.
class ScenarioLineParser {
  public:
    /// What one line held: a step, a scenario-timeout, or nothing (a blank or comment line).
    struct Parsed {
        std::optional<Step> step;
        std::optional<double> scenarioTimeout;
    };

    /// Parses line `lineNumber`; on a bad line returns false and sets `error` to what is wrong
    /// (without the place, which the caller knows).
    bool Parse(std::string_view line, int lineNumber, Parsed& parsed, std::string& error);

  private:
    double defaultTimeout_ = kDefaultWaitTimeout;
};

/// Parses `text`; `source` names it in messages. On the first bad line returns false and sets
/// `error` to "source:line: what is wrong".
bool ParseScenario(std::string_view text, const std::string& source, Scenario& scenario,
                   std::string& error);

}  // namespace engine
