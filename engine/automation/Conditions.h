#pragma once
// Checking a wait's or an assert's condition against the running world, and saying in words
// what was awaited and what was seen.
#include <string>

#include "automation/Scenario.h"

namespace engine {

class ScenarioValues;
class World;

struct Observation {
    bool holds = false;
    std::string seen;  // what the condition found, for messages: "\"Ping\"", "hidden: ..."
};

Observation Observe(const Condition& condition, World& world, const ScenarioValues& values);
/// "the text of txtStatus = \"ready\"", "alertDialog shown", "log.count:pong >= 1".
std::string Describe(const Condition& condition);
/// The text in double quotes, with control characters shown as escapes.
std::string Quoted(const std::string& text);

}  // namespace engine
