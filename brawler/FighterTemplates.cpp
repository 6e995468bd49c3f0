#include "brawler/FighterTemplates.h"

#include "GameObject.h"
#include "World.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "brawler/BrawlerSounds.h"
#include "brawler/PlayerController.h"
#include "brawler/PlayerHealth.h"
#include "brawler/RagDollManager.h"
#include "figure/Figure.h"
#include "figure/FigureAnimator.h"
#include "figure/FigurePoser.h"
#include "physics/Colliders.h"
#include "physics/Rigidbody.h"
#include "render/ParticleBurst.h"
#include "render/TextMesh.h"
#include "render/WorldBar.h"

namespace GangFighter {
namespace {

using engine::Vec3;

void BuildSparks(engine::GameObject& root) {
    engine::GameObject& sparks = root.world().CreateObject("HitParticles", &root.transform());
    sparks.transform().localPosition = Vec3(0.0f, kCapsuleHeight * 0.5f, 0.0f);
    auto& burst = sparks.AddComponent<engine::ParticleBurst>();
    // Large and deep orange enough to be seen on the sandy floor from the game camera.
    burst.count = 24;
    burst.lifetime = 0.45f;
    burst.speed = 3.5f;
    burst.startSize = 0.2f;
    burst.endSize = 0.04f;
    burst.startColor = engine::Color{1.0f, 0.62f, 0.12f, 1.0f};
    burst.endColor = engine::Color{0.85f, 0.12f, 0.05f, 0.0f};
    burst.gravity = Vec3(0.0f, -6.0f, 0.0f);
}

void BuildBadges(engine::GameObject& root) {
    engine::World& world = root.world();
    engine::GameObject& name = world.CreateObject("NameLabel", &root.transform());
    name.transform().localPosition = Vec3(0.0f, kNameHeight, 0.0f);
    auto& text = name.AddComponent<engine::TextMesh>();
    text.characterSize = 0.26f;
    text.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::GameObject& bar = world.CreateObject("HealthBar", &root.transform());
    bar.transform().localPosition = Vec3(0.0f, kHealthBarHeight, 0.0f);
    bar.AddComponent<engine::WorldBar>();
}

void BuildFighter(engine::GameObject& root) {
    engine::World& world = root.world();
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = kFighterMass;
    body.constraints = engine::RigidbodyConstraints::FreezeRotation;  // turned by code only
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.radius = kCapsuleRadius;
    capsule.height = kCapsuleHeight;
    capsule.center = Vec3(0.0f, kCapsuleHeight * 0.5f, 0.0f);
    root.AddComponent<engine::AudioSource>();

    engine::GameObject& model = world.CreateObject("Model", &root.transform());
    engine::Figure& figure = engine::BuildFigure(model, 0);
    engine::FigureStateTimes times;
    times.punch = kPunchTime;
    times.kick = kKickTime;
    engine::ConfigureFigureAnimator(model.AddComponent<engine::Animator>(), times);
    model.AddComponent<engine::FigurePoser>();
    auto& movesSource = model.AddComponent<engine::AudioSource>();

    BuildSparks(root);
    BuildBadges(root);

    auto& controller = root.AddComponent<PlayerController>();
    controller.model = figure;
    controller.movesSource = movesSource;
    controller.punchTime = kPunchTime;
    controller.kickTime = kKickTime;
    controller.jumpPower = kJumpPower;
    auto& health = root.AddComponent<PlayerHealth>();
    health.damageSound = BrawlerSounds::Get().Hit();
    health.deathSound = BrawlerSounds::Get().KnockOut();
    health.thirdPersonRagDollPref = [](engine::World& w,
                                       const engine::Figure& f) -> RagDollManager& {
        return SpawnFighterRagdoll(w, f);
    };
}

}  // namespace

engine::Template FighterTemplate() {
    return {"Fighter", BuildFighter};
}

}  // namespace GangFighter
