#include "shooter2d/BulletTemplates.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "World.h"
#include "physics2d/Collider2D.h"
#include "physics2d/Rigidbody2D.h"
#include "render/LineRenderer.h"
#include "render/ParticleBurst.h"
#include "render/Picture.h"
#include "render/SpriteRenderer.h"
#include "shooter2d/BulletController.h"
#include "shooter2d/Explosion.h"
#include "shooter2d/ShooterLayers.h"

namespace Shooter2D {
namespace {

constexpr int kBulletSortingOrder = 40;
constexpr float kTracerSecondsBehind = 0.035f;  // the tracer shows this much of the path
constexpr float kLongestTracer = 1.6f;

// The tracer trails the head by the way it came in the last moment, in the bullet's own axes
// (it faces its way of flight).
class BulletTracer : public engine::Component {
  public:
    void LateUpdate() override {
        auto* line = GetComponent<engine::LineRenderer>();
        const auto* body = GetComponent<engine::Rigidbody2D>();
        if (!line || !body) return;
        const engine::Vec2 v = body->velocity();
        const float length =
            std::min(kLongestTracer, 0.15f + std::hypot(v.x, v.y) * kTracerSecondsBehind);
        line->SetPosition(1, engine::Vec3(-length, 0.0f, 0.0f));
    }
};

std::shared_ptr<const engine::Picture> GlowPicture() {
    static const std::shared_ptr<const engine::Picture> picture = [] {
        auto p = std::make_shared<engine::Picture>(32, 32);
        p->FillCircle({16, 16}, 15.0f, engine::Color{1.0f, 0.55f, 0.1f, 0.35f});
        p->FillCircle({16, 16}, 10.0f, engine::Color{1.0f, 0.8f, 0.3f, 0.9f});
        p->FillCircle({16, 16}, 6.0f, engine::Color{1.0f, 1.0f, 0.9f, 1.0f});
        return p;
    }();
    return picture;
}

void BuildBullet(engine::GameObject& root) {
    engine::World& world = root.world();
    root.layer = kBulletLayer;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0.0f;
    body.fixedRotation = true;
    body.mass = 1.0f;
    auto& sensor = root.AddComponent<engine::CircleCollider2D>();
    sensor.radius = kBulletRadius;
    sensor.isTrigger = true;
    auto& bullet = root.AddComponent<BulletController>();
    bullet.explosionPref = ExplosionTemplate();

    auto& tracer = root.AddComponent<engine::LineRenderer>();
    tracer.useWorldSpace = false;
    // It starts inside the head's glow, in the glow's own light colour, so the two read as one.
    tracer.SetPositions(
        {engine::Vec3(-kBulletRadius * 0.6f, 0.0f, 0.0f), engine::Vec3(-0.15f, 0.0f, 0.0f)});
    tracer.startWidth = 0.09f;
    tracer.endWidth = 0.01f;
    tracer.startColor = engine::Color{1.0f, 0.97f, 0.82f, 0.9f};
    tracer.endColor = engine::Color{1.0f, 0.45f, 0.1f, 0.0f};
    root.AddComponent<BulletTracer>();

    engine::GameObject& head = world.CreateObject("Glow", &root.transform());
    auto& glow = head.AddComponent<engine::SpriteRenderer>();
    glow.sprite = GlowPicture();
    glow.size = {kBulletRadius * 3.2f, kBulletRadius * 3.2f};
    glow.sortingOrder = kBulletSortingOrder;
}

void BuildExplosion(engine::GameObject& root) {
    auto& explosion = root.AddComponent<Explosion>();
    explosion.maxLifeTime = kExplosionSeconds;
    explosion.sound = ExplosionClip();
    auto& sparks = root.AddComponent<engine::ParticleBurst>();
    sparks.count = 20;
    sparks.lifetime = 0.4f;
    sparks.speed = 3.5f;
    sparks.startSize = 0.2f;
    sparks.endSize = 0.03f;
    sparks.startColor = engine::Color{1.0f, 0.9f, 0.45f, 1.0f};
    sparks.endColor = engine::Color{0.9f, 0.25f, 0.05f, 0.0f};
    sparks.gravity = engine::Vec3(0.0f, -5.0f, 0.0f);
    sparks.playOnAwake = true;
}

}  // namespace

engine::Template BulletTemplate() {
    return {"Bullet", BuildBullet};
}

engine::Template ExplosionTemplate() {
    return {"Explosion", BuildExplosion};
}

const std::shared_ptr<const engine::AudioClip>& ShotClip() {
    static const auto clip = engine::ClipSynth::Shot("shot");
    return clip;
}

const std::shared_ptr<const engine::AudioClip>& ExplosionClip() {
    static const auto clip = engine::ClipSynth::Knock("explosion", 70.0f, 0.35f, 0.7f, 0.9f);
    return clip;
}

}  // namespace Shooter2D
