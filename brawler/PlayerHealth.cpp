#include "brawler/PlayerHealth.h"

#include <cmath>
#include <vector>

#include "World.h"
#include "audio/AudioSource.h"
#include "brawler/BrawlerLink.h"
#include "brawler/BrawlerMessages.h"
#include "brawler/BrawlerSounds.h"
#include "brawler/PlayerController.h"
#include "brawler/RagDollManager.h"
#include "figure/Figure.h"
#include "log/Log.h"
#include "physics/Colliders.h"
#include "physics/Rigidbody.h"
#include "render/ParticleBurst.h"
#include "render/TextMesh.h"
#include "render/WorldBar.h"

namespace GangFighter {
namespace {

// A dead fighter lies this long before it goes.
constexpr float kDeadSeconds = 7.0f;

}  // namespace

void PlayerHealth::Awake() {
    isDead = false;
    controller_ = GetComponent<PlayerController>();
    if (!capsuleCollider) capsuleCollider = GetComponent<engine::CapsuleCollider>();
    if (!hitParticles) {
        for (engine::Transform* child : transform().children()) {
            if (auto* burst =
                    child->gameObject().GetComponentInChildren<engine::ParticleBurst>(true)) {
                hitParticles = burst;
                break;
            }
        }
    }
    if (!healthBar) healthBar = gameObject().GetComponentInChildren<engine::WorldBar>(true);
    ShowHealth(health);
}

void PlayerHealth::Update() {
    damaged = false;
}

PlayerController* PlayerHealth::Controller() const {
    return controller_.get();
}

void PlayerHealth::TakeDamage(std::optional<int> serverHealth) {
    PlayerController* controller = Controller();
    const bool own = controller != nullptr && controller->isLocalPlayer;
    if (own) {
        damaged = true;
        controller->UpdateAnimator(Messages::kCommandDamage);
        PlayHitEffect();
        PlayDamageSound();
        CountOwnHit(serverHealth);
        BrawlerLink::Of(gameObject().world()).OwnHit();
    } else {
        PlayHitEffect();
        if (controller != nullptr) controller->UpdateAnimator(Messages::kCommandDamage);
        PlayDamageSound(kOtherHitVolume);
        if (serverHealth && *serverHealth >= 1 && *serverHealth <= static_cast<int>(maxHealth))
            ShowHealth(static_cast<float>(*serverHealth));
    }
    StartCoroutine(WaitAnotherHits());
    hitCount += 1.0f;
    if (hitCount >= 3.0f) StartCoroutine(RagdollAnimation());
}

void PlayerHealth::CountOwnHit(std::optional<int> serverHealth) {
    // The server's count wins when the report carries a sound one, so a lost report does not
    // leave the two apart.
    if (serverHealth && *serverHealth >= 1 && *serverHealth <= static_cast<int>(maxHealth)) {
        health = static_cast<float>(*serverHealth);
    } else {
        const float next = health - damageValue;
        health = next > 0.0f ? next : maxHealth;
    }
    if (health < maxHealth) engine::Log::Info("receive damage");
    ShowHealth(health);
    BrawlerLink::Of(gameObject().world())
        .ShowOwnHealth(static_cast<int>(std::lround(health)),
                       static_cast<int>(std::lround(maxHealth)));
}

void PlayerHealth::ShowHealth(float value) {
    shownHealth = value;
    if (engine::WorldBar* bar = healthBar.get())
        bar->SetFraction(maxHealth > 0.0f ? value / maxHealth : 0.0f);
}

void PlayerHealth::PlayHitEffect() {
    engine::ParticleBurst* burst = hitParticles.get();
    if (burst == nullptr) return;
    const engine::CapsuleCollider* capsule = capsuleCollider.get();
    const engine::Vec3 centre = capsule != nullptr ? capsule->center : engine::Vec3(0.0f);
    burst->transform().SetPosition(transform().position() + centre);
    burst->Play();
}

void PlayerHealth::PlayDamageSound(float volume) {
    auto* source = GetComponent<engine::AudioSource>();
    if (source == nullptr || source->isPlaying() || !damageSound) return;
    source->PlayOneShot(damageSound, volume);
}

void PlayerHealth::PlayDeathSound() {
    auto* source = GetComponent<engine::AudioSource>();
    if (source == nullptr || source->isPlaying() || !deathSound) return;
    source->PlayOneShot(deathSound);
}

void PlayerHealth::Death() {
    health = 0.0f;
    PlayDeathSound();
    if (PlayerController* controller = Controller())
        controller->UpdateAnimator(Messages::kCommandDead);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (engine::CapsuleCollider* capsule = capsuleCollider.get()) {
        capsule->isTrigger = true;
        capsule->direction = 2;  // lying along its forward axis
    }
    isDead = true;
    StartCoroutine(DestroyLater(kDeadSeconds));
}

engine::Routine PlayerHealth::DestroyLater(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    gameObject().world().Destroy(gameObject());
}

engine::Routine PlayerHealth::WaitAnotherHits() {
    if (isHit) co_return;
    isHit = true;
    co_await engine::WaitForSeconds{hitTime};
    hitCount = 0.0f;
    isHit = false;
}

void PlayerHealth::HoldBody(bool held) {
    // The hidden body neither falls nor stands in the ragdoll's way.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        if (held) bodyWasKinematic_ = body->isKinematic;
        body->isKinematic = held || bodyWasKinematic_;
        body->SetVelocity(engine::Vec3(0.0f));
    }
    if (engine::CapsuleCollider* capsule = capsuleCollider.get()) {
        if (held) capsuleWasTrigger_ = capsule->isTrigger;
        capsule->isTrigger = held || capsuleWasTrigger_;
    }
}

void PlayerHealth::ShowBadges(bool shown) {
    if (auto* label = gameObject().GetComponentInChildren<engine::TextMesh>(true))
        label->gameObject().SetActive(shown);
    if (engine::WorldBar* bar = healthBar.get()) bar->gameObject().SetActive(shown);
}

engine::Routine PlayerHealth::RagdollAnimation() {
    if (onRagdollAnim) co_return;
    PlayerController* controller = Controller();
    engine::Figure* figure = controller != nullptr ? controller->model.get() : nullptr;
    if (figure == nullptr || !thirdPersonRagDollPref) co_return;
    engine::World& world = gameObject().world();
    onRagdollAnim = true;
    figure->SetRenderersVisible(false);
    ShowBadges(false);
    HoldBody(true);
    RagDollManager& ragdoll = thirdPersonRagDollPref(world, *figure);
    thirdPersonRagDoll = ragdoll;
    ragdoll.SetUpCharacter(controller->character_index);
    if (auto* source = GetComponent<engine::AudioSource>())
        source->PlayOneShot(BrawlerSounds::Get().KnockOut(),
                            controller->isLocalPlayer ? 1.0f : kOtherHitVolume);
    const bool own = controller->isLocalPlayer;
    const BrawlerLink& link = BrawlerLink::Of(world);
    if (own) {
        if (engine::GameObject* hips = ragdoll.hips.get()) link.FollowTarget(hips->transform());
    }

    co_await engine::WaitForSeconds{ragdollAnimTime};

    RagDollManager* lying = thirdPersonRagDoll.get();
    tempPosition = lying != nullptr ? lying->HipsPosition() : transform().position();
    if (own) link.FollowTarget(transform());
    transform().SetPosition(tempPosition + ragDollOffset);
    if (lying != nullptr) lying->DestroyRagDoll();
    thirdPersonRagDoll.reset();
    if (engine::Figure* shown = controller_.get() ? controller_->model.get() : nullptr)
        shown->SetRenderersVisible(true);
    ShowBadges(true);
    HoldBody(false);
    onRagdollAnim = false;
}

void PlayerHealth::OnDestroy() {
    // The ragdoll goes with its fighter.
    if (RagDollManager* lying = thirdPersonRagDoll.get()) lying->DestroyRagDoll();
    thirdPersonRagDoll.reset();
}

int PlayerHealth::KnockedOutCount(engine::World& world) {
    int count = 0;
    for (const PlayerHealth* fighter : world.FindObjectsOfType<PlayerHealth>())
        if (fighter->onRagdollAnim) ++count;
    return count;
}

}  // namespace GangFighter
