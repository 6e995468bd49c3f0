#pragma once
// The health and hit reactions of one brawler fighter, beside its PlayerController: each hit
// the server reports plays the spark, the damage animation and the thump; the own fighter
// counts its health and shows it. Three hits within one window knock the fighter out: it hides
// and a loose ragdoll in its look lies there for a few seconds, then the fighter stands up
// where the ragdoll came to rest. No death in play: health that would reach 0 starts at 100.
#include <functional>
#include <memory>
#include <optional>

#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"
#include "audio/AudioClip.h"

namespace engine {
class CapsuleCollider;
class Figure;
class ParticleBurst;
class WorldBar;
class World;
}  // namespace engine

namespace GangFighter {

class PlayerController;
class RagDollManager;

class PlayerHealth : public engine::Component {
  public:
    /// Makes the knock-out's ragdoll from the fighter's figure, in its pose.
    using RagdollMaker = std::function<RagDollManager&(engine::World&, const engine::Figure&)>;

    float health = 100.0f;
    float maxHealth = 100.0f;
    float damageValue = 10.0f;
    engine::Color flashColour{1.0f, 0.0f, 0.0f, 0.1f};
    engine::Ref<engine::ParticleBurst> hitParticles;
    bool damaged = false;
    std::shared_ptr<const engine::AudioClip> damageSound;
    std::shared_ptr<const engine::AudioClip> deathSound;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    bool isDead = false;
    float hitCount = 0.0f;
    RagdollMaker thirdPersonRagDollPref;
    engine::Ref<RagDollManager> thirdPersonRagDoll;
    bool onRagdollAnim = false;
    float ragdollAnimTime = 3.0f;
    engine::Vec3 ragDollOffset{0.0f, 0.1f, 0.0f};
    engine::Vec3 tempPosition{0.0f};
    bool isHit = false;
    float hitTime = 1.5f;
    /// The bar over the fighter's head.
    engine::Ref<engine::WorldBar> healthBar;
    /// What the bar shows: the own health, or the server's count another fighter's hits carry.
    float shownHealth = 100.0f;

    /// One hit the server reported. `serverHealth` is that report's health of the fighter;
    /// the own fighter takes it when it is a whole number from 1 to maxHealth, and otherwise
    /// counts the hit itself.
    void TakeDamage(std::optional<int> serverHealth = std::nullopt);
    void PlayDamageSound(float volume = 1.0f);
    void PlayDeathSound();
    /// Lays the fighter down for good and destroys it 7 seconds later (no rule calls it).
    void Death();

    /// How many fighters of the world lie knocked out now.
    static int KnockedOutCount(engine::World& world);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    PlayerController* Controller() const;
    void PlayHitEffect();
    void CountOwnHit(std::optional<int> serverHealth);
    void ShowHealth(float value);
    void HoldBody(bool held);
    engine::Routine WaitAnotherHits();
    engine::Routine RagdollAnimation();
    engine::Routine DestroyLater(float seconds);
    void ShowBadges(bool shown);

    engine::Ref<PlayerController> controller_;
    bool bodyWasKinematic_ = false;
    bool capsuleWasTrigger_ = false;
};

}  // namespace GangFighter
