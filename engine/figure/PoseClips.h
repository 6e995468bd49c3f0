#pragma once
// The humanoid's procedural clips. Each is a function of its phase: 0 at the start of one
// play, 1 at its end (a looping clip joins its end to its start). Its natural length in
// seconds is a default for the animator's state, which may play it faster or slower.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "figure/Pose.h"

namespace engine {

enum class Clip { Idle, Walk, WalkBack, Run, Jump, Grab, Punch, Kick, Attack, Damage, Dead };
inline constexpr std::size_t kClipCount = 11;

struct ClipInfo {
    Clip clip;
    std::string_view name;  // the animator state that plays it
    float seconds;          // natural length of one play
    bool loops;
};

const std::array<ClipInfo, kClipCount>& AllClips();
const ClipInfo& InfoOf(Clip clip);
/// The clip that plays the animator state of that name, if any.
std::optional<Clip> ClipForState(std::string_view stateName);

/// The pose at `phase` of one play (a looping clip wraps, a single one holds its ends).
Pose SampleClip(Clip clip, float phase);

namespace clips {
// Shapes of time for the clips, on a phase from 0 to 1.
/// 0 before `start`, 1 after `end`, an S-curve between.
float Ease(float phase, float start, float end);
/// Rises from 0 to 1 over [riseStart, riseEnd], holds, falls back to 0 over [fallStart, fallEnd].
float Bump(float phase, float riseStart, float riseEnd, float fallStart, float fallEnd);
float Lerp(float a, float b, float t);

// The clips themselves, split over two files by kind.
Pose Idle(float phase);
Pose Walk(float phase);
Pose WalkBack(float phase);
Pose Run(float phase);
Pose Jump(float phase);
Pose Grab(float phase);
Pose Punch(float phase);
Pose Kick(float phase);
Pose Attack(float phase);
Pose Damage(float phase);
Pose Dead(float phase);
}  // namespace clips

}  // namespace engine
