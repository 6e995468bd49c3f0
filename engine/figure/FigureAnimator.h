#pragma once
// A ready animator set-up for the humanoid: one state per clip (named as the clips are), the
// triggers the fighters set, and the way back to Idle once a one-shot state has played.
#include <array>
#include <string_view>

namespace engine {

class Animator;

/// Each trigger and the state it enters, from any state: "IsWalk" → "Walk", "IsWalkBack" →
/// "WalkBack", "IsRun" → "Run", "IsIdle" → "Idle", "IsJump" → "Jump", "IsGrab" → "Grab",
/// "IsPunch" → "Punch", "IsKick" → "Kick", "IsAttack" → "Attack", "IsDamage" → "Damage",
/// "IsDead" → "Dead".
struct FigureTrigger {
    std::string_view trigger;
    std::string_view state;
};
const std::array<FigureTrigger, 11>& FigureTriggers();

/// Seconds of the one-shot states; the clips stretch to fit. Zero takes the clip's own length.
struct FigureStateTimes {
    float jump = 0.0f;
    float grab = 0.0f;
    float punch = 0.0f;
    float kick = 0.0f;
    float attack = 0.0f;
    float damage = 0.0f;
    float dead = 0.0f;
};

/// Adds the states and transitions to an empty animator. Idle (the entry state), Walk,
/// WalkBack and Run loop; Jump, Grab, Punch, Kick, Attack and Damage return to Idle when they
/// have played; Dead holds its last pose until a trigger leads elsewhere.
void ConfigureFigureAnimator(Animator& animator, const FigureStateTimes& times = {});

}  // namespace engine
