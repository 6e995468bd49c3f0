#pragma once
// A parsed scenario: the steps of a run, in order, each with the line it came from.
#include <string>
#include <vector>

#include "Math.h"

namespace engine {

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains };

/// Something a wait or an assert checks: a widget's text, its visibility, or a named value.
struct Condition {
    enum class Subject { Text, Shown, Hidden, Value } subject = Subject::Text;
    std::string name;  // widget name or path, or value name
    CompareOp op = CompareOp::Equal;
    std::string expected;
};

/// Where a pointer goes: the centre of a widget, or a point in screen pixels.
struct PointerSpot {
    std::string widget;  // empty: use pixels
    Vec2 pixels{0.0f};
};

enum class StepKind {
    Click,
    Press,
    Release,
    Type,
    HoldKey,
    ReleaseKey,
    TapKey,
    SetAxis,
    ClearAxis,
    Drag,
    WaitSeconds,
    WaitFrames,
    WaitUntil,
    Assert,
    ExpectQuit,
    Dump,
    Screenshot,
    Log,
    Quit,
};

struct Step {
    StepKind kind = StepKind::Log;
    int line = 0;
    std::string written;    // the step as written, for messages
    std::string name;       // widget, key, axis or file
    std::string text;       // typed or logged text
    double number = 0.0;    // seconds to wait, axis value
    long long frames = 0;   // frames to wait or to drag over
    double timeout = 0.0;   // seconds, for waits and expect-quit
    bool required = false;  // a screenshot that must succeed
    Condition condition;
    PointerSpot from, to;  // drag
};

struct Scenario {
    std::string source;  // file name as given, for messages
    std::vector<Step> steps;
    double scenarioTimeout = 60.0;  // seconds of real time for the whole run
};

}  // namespace engine
