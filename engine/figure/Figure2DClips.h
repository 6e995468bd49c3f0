#pragma once
// The 2D figure's clips, named as the shooter's animator states, and an animator set-up with
// the shooter's triggers. Clips are functions of their phase, as the humanoid's are.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "figure/Figure2D.h"

namespace engine {

class Animator;

enum class Clip2D { Idle, Run, Shoot, Jump, Damage, Dead };
inline constexpr std::size_t kClip2DCount = 6;

struct Clip2DInfo {
    Clip2D clip;
    std::string_view name;
    float seconds;
    bool loops;
};
const std::array<Clip2DInfo, kClip2DCount>& AllClips2D();
const Clip2DInfo& InfoOf(Clip2D clip);
std::optional<Clip2D> Clip2DForState(std::string_view stateName);
Pose2D SampleClip2D(Clip2D clip, float phase);

/// Each trigger and its state, from any state: "OnIdle" → "Idle", "OnRun" → "Run", "OnShoot"
/// → "Shoot", "OnJump" → "Jump", "OnDamage" → "Damage", "IsDead" → "Dead".
struct Figure2DTrigger {
    std::string_view trigger;
    std::string_view state;
};
const std::array<Figure2DTrigger, kClip2DCount>& Figure2DTriggers();

/// Idle (the entry state) and Run loop; Shoot, Jump and Damage return to Idle once played
/// (zero seconds takes the clip's own length); Dead holds.
void ConfigureFigure2DAnimator(Animator& animator, float shootSeconds = 0.0f,
                               float jumpSeconds = 0.0f);

}  // namespace engine
