#include "pool/PlayKeys.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace Pool {
namespace {

bool AnyDown(const engine::InputState& input, std::initializer_list<std::string_view> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&input](std::string_view key) { return input.GetKeyDown(key); });
}

// The raw axis is -1, 0 or 1 from the keys, or the stick or d-pad as it stands.
float Axis(const engine::InputState& input, std::string_view name) {
    const float value = input.GetAxisRaw(name);
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

CueKeys ReadCueKeys(const engine::InputState& input, float deltaTime) {
    CueKeys keys;
    const bool fine = input.GetKey("left shift") || input.GetKey("right shift");
    keys.turnDegrees = Axis(input, "Horizontal") * kKeyTurnDegrees * (fine ? kFineKeyFactor : 1.0f);
    const float seconds = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0f) : 0.0f;
    keys.barChange = Axis(input, "Vertical") * kKeyPowerPerSecond * seconds;
    keys.strike = AnyDown(input, {"space", "return", "enter", "joystick button 0"});
    return keys;
}

bool ConcedeKeyPressed(const engine::InputState& input) {
    return AnyDown(input, {"c", "joystick button 3", "joystick button 4", "joystick button 5"});
}

}  // namespace Pool
