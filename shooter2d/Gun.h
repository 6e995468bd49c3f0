#pragma once
// The gunner's gun: at the end of each shoot animation its owner raises `m_Shoot`; the gun then
// spends a round, plays its shot, shows its muzzle flash and fires a bullet along its aiming
// marker, never sooner than `timeBetweenBullets` after the last shot. No reloading: a life has
// 30 rounds.
#include <memory>
#include <string>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "Template.h"
#include "audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace Shooter2D {

class Player2DManager;

class Gun : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    std::string gunName;
    int ammo = 30;
    int maxAmmo = 30;
    bool isLocked = true;
    engine::Template bulletPref;
    engine::Ref<engine::GameObject> weaponTransformReference;
    float shootVolume = 0.4f;
    Clip shootSound;
    engine::Ref<engine::AudioSource> shootSoundSource;
    Clip reloadSound;
    engine::Ref<engine::AudioSource> reloadSoundSource;
    Clip outOfAmmoSound;
    engine::Ref<engine::AudioSource> outOfAmmoSoundSource;
    float reloadTimer = 0.0f;
    bool reloading = false;
    /// The aiming marker: each bullet flies along its right axis as it was at the shot.
    engine::Ref<engine::GameObject> direction;
    bool m_Shoot = false;
    float timeBetweenBullets = 0.15f;
    float timer = 0.0f;
    /// Shown for `flashSeconds` after each shot.
    engine::Ref<engine::GameObject> muzzleFlash;
    float flashSeconds = 0.06f;

    void Awake() override;
    void Update() override { Shoot(); }
    /// The frame's firing step: a raised request fires once the interval allows and time runs.
    void Shoot();
    int GetAmmo() const { return ammo; }
    void SetCurrentAmmo(int count) { ammo = count; }
    void PlayShootSound();
    void PlayReloadSound();
    void PlayOutOfAmmoSound();

  private:
    Player2DManager* Owner() const;
    void Play(const Clip& clip);
    float flashLeft_ = 0.0f;
};

}  // namespace Shooter2D
