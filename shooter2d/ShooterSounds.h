#pragma once
// Every sound of the shooter scene, made in code once and shared: the shot, the hit this
// device's bullet scores, the hurt of its own gunner, a bullet's explosion, the jump, the win,
// the loss and the buttons' click. Callers on hot paths (a shot, a contact) only pick a clip.
#include <memory>

#include "audio/AudioClip.h"

namespace Shooter2D {

class ShooterSounds {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    /// The one set of clips, made on first use.
    static const ShooterSounds& Get();

    const Clip& Shot() const { return shot_; }
    const Clip& Hit() const { return hit_; }
    const Clip& Hurt() const { return hurt_; }
    const Clip& Explosion() const { return explosion_; }
    const Clip& Jump() const { return jump_; }
    const Clip& Win() const { return win_; }
    const Clip& Lose() const { return lose_; }
    const Clip& Click() const { return click_; }

  private:
    ShooterSounds();
    Clip shot_;
    Clip hit_;
    Clip hurt_;
    Clip explosion_;
    Clip jump_;
    Clip win_;
    Clip lose_;
    Clip click_;
};

}  // namespace Shooter2D
