#pragma once
// The force of a strike, from the power the player pulled (0 to 100) and the cue's distance
// from the cue ball.
#include "Math.h"

namespace Pool {

/// Cue-to-cue-ball distances over which the distance factor runs from 0 to 1.
inline constexpr float kMinCueDistance = 27.5f;
inline constexpr float kMaxCueDistance = 32.0f;
/// The cue rests this far from the cue ball, so the factor is 1: the power alone decides.
inline constexpr float kCueOffsetDistance = 32.0f;

/// The weakest strike: it rolls the cue ball about a quarter of the table.
inline constexpr float kMinForce = 72.0f;
/// The hardest: a full-power break scatters the rack.
inline constexpr float kMaxForce = 1500.0f;

struct StrikeResult {
    float forceAmplitude = 0.0f;
    float force = 0.0f;
};

/// power 0 to 100 (pulled from the slider's rest), distance from the cue to the cue ball. The
/// amplitude is maxForce × power / 100 less minForce, never below 0; the distance factor is
/// clamped to [0, 1]; a power or distance that is not a number counts as 0 and as the nearest.
StrikeResult StrikeForce(float power, float distance, float minForce = kMinForce,
                         float maxForce = kMaxForce);

/// The rotation of a strike-line marker whose backward direction is `strikeDirection` (the
/// ball is pushed against the marker's forward).
engine::Quat StrikeLineRotation(const engine::Vec3& strikeDirection);

}  // namespace Pool
