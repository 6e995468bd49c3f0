#pragma once
// What the keyboard and the gamepad ask of the game screen this frame: turning the cue,
// pulling the power bar, the strike and the concede question. Touch and the pointer have the
// cue's drag and the bar itself.
#include "input/InputState.h"

namespace Pool {

/// Degrees a held arrow key (or a fully pushed stick) turns the cue each frame.
inline constexpr float kKeyTurnDegrees = 0.5f;
/// Held with an arrow key, the turn is this much finer.
inline constexpr float kFineKeyFactor = 0.2f;
/// How fast a held key (or a fully pushed stick) moves the power bar, in its units a second:
/// the whole bar in under two seconds, slow enough to stop where wanted.
inline constexpr float kKeyPowerPerSecond = 60.0f;

struct CueKeys {
    /// Positive is clockwise seen from above.
    float turnDegrees = 0.0f;
    /// Added to the power bar's value: negative pulls it down, towards more power.
    float barChange = 0.0f;
    bool strike = false;
};

/// Left/Right, A/D, the d-pad or the stick turn (the stick in proportion, shift finer);
/// Down/S pull the bar and Up/W let it back, as the d-pad and the stick do; Space, Return and
/// the south button strike.
CueKeys ReadCueKeys(const engine::InputState& input, float deltaTime);

/// C, the north button or either shoulder: the concede question.
bool ConcedeKeyPressed(const engine::InputState& input);

}  // namespace Pool
