#pragma once
// Keys as a player presses them, one step per frame: a key name ("down", "return",
// "joystick dpad up"), "shift+tab" for Tab with Shift held, or "text:..." for typed text.
// Space types a space as well, as a keyboard does.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "World.h"
#include "input/Input.h"

namespace testsupport {

/// Runs one step: presses the key in a frame and lets it go in the next.
inline void PressStep(engine::World& world, std::string_view step, float frame = 1.0f / 60.0f) {
    constexpr std::string_view kText = "text:";
    constexpr std::string_view kShift = "shift+";
    if (step.starts_with(kText)) {
        engine::Input::AddTextInput(step.substr(kText.size()));
        world.Frame(frame);
        return;
    }
    const bool shift = step.starts_with(kShift);
    const std::string key(shift ? step.substr(kShift.size()) : step);
    if (shift) engine::Input::SetKey("left shift", true);
    engine::Input::SetKey(key, true);
    if (key == "space") engine::Input::AddTextInput(" ");  // as a keyboard types it too
    world.Frame(frame);
    engine::Input::SetKey(key, false);
    if (shift) engine::Input::SetKey("left shift", false);
    world.Frame(frame);
}

inline void PressSteps(engine::World& world, const std::vector<std::string>& steps) {
    for (const std::string& step : steps) PressStep(world, step);
}

/// The steps joined for a failure message.
inline std::string Describe(const std::vector<std::string>& steps) {
    std::string text = "{";
    for (const std::string& step : steps) text += (text.size() > 1 ? ", " : "") + step;
    return text + "}";
}

}  // namespace testsupport
