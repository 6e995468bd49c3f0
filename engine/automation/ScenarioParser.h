#pragma once
// Reads a scenario's text into steps (the format is described in docs/scenarios.md).
#include <string>
#include <string_view>

#include "automation/Scenario.h"

namespace engine {

/// Seconds a wait gives its condition when the line names no timeout.
inline constexpr double kDefaultWaitTimeout = 10.0;

/// Parses `text`; `source` names it in messages. On the first bad line returns false and sets
/// `error` to "source:line: what is wrong".
bool ParseScenario(std::string_view text, const std::string& source, Scenario& scenario,
                   std::string& error);

}  // namespace engine
