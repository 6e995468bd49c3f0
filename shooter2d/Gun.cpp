#include "shooter2d/Gun.h"

#include "Time.h"
#include "World.h"
#include "audio/AudioSource.h"
#include "shooter2d/BulletController.h"
#include "shooter2d/FighterLink.h"
#include "shooter2d/Player2DManager.h"

namespace Shooter2D {

void Gun::Awake() {
    isLocked = true;
    ammo = 30;
    if (engine::GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
}

Player2DManager* Gun::Owner() const {
    for (engine::Transform* at = transform().parent(); at != nullptr; at = at->parent())
        if (auto* owner = at->gameObject().GetComponent<Player2DManager>()) return owner;
    return nullptr;
}

void Gun::Shoot() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    if (flashLeft_ > 0.0f) {
        flashLeft_ -= dt;
        if (flashLeft_ <= 0.0f)
            if (engine::GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
    }
    if (!m_Shoot || timer < timeBetweenBullets || engine::Time::timeScale() == 0.0f) return;
    m_Shoot = false;
    timer = 0.0f;
    if (ammo < 1) return;
    --ammo;
    PlayShootSound();
    if (engine::GameObject* flash = muzzleFlash.get()) {
        flash->SetActive(true);
        flashLeft_ = flashSeconds;
    }
    const Player2DManager* owner = Owner();
    const std::string_view shooter = owner ? std::string_view(owner->id) : std::string_view();
    if (bulletPref) {
        // Out of the barrel, where the flash shows.
        const engine::GameObject* muzzle = muzzleFlash.get();
        const engine::Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
        engine::GameObject& made =
            gameObject().world().Instantiate(bulletPref, from, engine::IdentityRotation());
        if (auto* bullet = made.GetComponent<BulletController>()) {
            bullet->isLocalBullet = owner && owner->isLocalPlayer;
            bullet->shooterID = shooter;
            bullet->Shoot(direction.get());
        }
    }
    FighterLink::Of(gameObject().world()).Shot(shooter);
}

void Gun::Play(const Clip& clip) {
    if (!clip) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
    source->PlayOneShot(clip);
}

void Gun::PlayShootSound() {
    Play(shootSound);
}
void Gun::PlayReloadSound() {
    Play(reloadSound);
}
void Gun::PlayOutOfAmmoSound() {
    Play(outOfAmmoSound);
}

}  // namespace Shooter2D
