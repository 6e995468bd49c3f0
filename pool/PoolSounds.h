#pragma once
// Every sound of the pool scene, made in code once and shared: the cue's strike by power, the
// click of two balls and the thud of a cushion by the speed of the impact, a ball dropping into
// a pocket, the win and the loss. Each kind comes in a few levels of loudness, so a call on a
// hot path (a contact) only picks a clip.
#include <array>
#include <memory>

#include "audio/AudioClip.h"

namespace Pool {

class PoolSounds {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr int kLevels = 5;
    /// The full range of the power bar's pull (100 less its value).
    static constexpr float kFullPower = 100.0f;
    /// Impact speeds (units a second) at which a click or a thud is loudest, and below which
    /// a touch makes no sound.
    static constexpr float kLoudestImpact = 30.0f;
    static constexpr float kQuietestImpact = 0.4f;

    /// The one set of clips, made on first use.
    static const PoolSounds& Get();

    /// The strike for a pull of `power` (0 to 100; 0 still taps the ball).
    const Clip& Strike(float power) const;
    /// Two balls meeting at `impactSpeed`; null below the quietest impact.
    const Clip& BallClick(float impactSpeed) const;
    /// A ball meeting a cushion at `impactSpeed`; null below the quietest impact.
    const Clip& CushionThud(float impactSpeed) const;
    const Clip& PocketDrop() const { return pocket_; }
    const Clip& Win() const { return win_; }
    const Clip& Loss() const { return loss_; }

    /// The level (0 to kLevels − 1) of `value` out of `full`: below 1 / kLevels of it the
    /// quietest, from (kLevels − 1) / kLevels the loudest; NaN counts as nothing.
    static int Level(float value, float full);

  private:
    PoolSounds();
    std::array<Clip, kLevels> strike_;
    std::array<Clip, kLevels> click_;
    std::array<Clip, kLevels> thud_;
    Clip pocket_;
    Clip win_;
    Clip loss_;
    Clip silent_;  // null
};

}  // namespace Pool
