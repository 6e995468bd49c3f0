#pragma once
// Every sound of the brawler, made in code once and shared: the swing of a punch and of a
// kick, the thump of a hit, the thud of a knock-out, a footstep and the buttons' click.
// Callers on hot paths only pick a clip.
#include <memory>

#include "audio/AudioClip.h"

namespace GangFighter {

/// A hit on another player's fighter sounds this much softer than one on the own fighter.
inline constexpr float kOtherHitVolume = 0.45f;

class BrawlerSounds {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    /// The one set of clips, made on first use.
    static const BrawlerSounds& Get();

    const Clip& Punch() const { return punch_; }
    const Clip& Kick() const { return kick_; }
    const Clip& Hit() const { return hit_; }
    const Clip& KnockOut() const { return knockOut_; }
    const Clip& Footstep() const { return footstep_; }
    const Clip& Click() const { return click_; }

  private:
    BrawlerSounds();
    Clip punch_;
    Clip kick_;
    Clip hit_;
    Clip knockOut_;
    Clip footstep_;
    Clip click_;
};

}  // namespace GangFighter
