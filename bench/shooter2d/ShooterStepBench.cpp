// Cost of the shooter's fixed step with its real pieces: both gunners running (this device's
// by its on-screen buttons, turning at the limit markers; the other's placed each step as the
// network would), and 60 bullets of the gun's template in flight over their heads, put back at
// the left when they near the right marker. Prints, per step, the physics step alone and the
// whole headless frame of one step (every FixedUpdate with the bullets' line casts, the step,
// the trigger callbacks, Update and LateUpdate), as thread CPU microseconds (median and 99th
// percentile), and heap allocations per step.
//   shooter_step_bench [steps, default 5000]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameRun.h"
#include "GameObject.h"
#include "World.h"
#include "physics2d/Collider2D.h"
#include "physics2d/PhysicsWorld2D.h"
#include "physics2d/Rigidbody2D.h"
#include "shooter2d/BulletController.h"
#include "shooter2d/BulletTemplates.h"
#include "shooter2d/FighterLink.h"
#include "shooter2d/GameManager.h"
#include "shooter2d/GunnerTemplates.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/ShooterLayers.h"

namespace {

constexpr int kBullets = 60;
constexpr float kLimit = 18.0f;
constexpr float kStep = 0.02f;
constexpr float kBulletSpeed = 25.0f;

struct Fight {
    engine::World world;
    // Made first, so its hooks hold the physics step between them.
    physicsbench::StepTimer physicsStep{world, [this] { engine::PhysicsWorld2D::Of(world); }};
    Shooter2D::Player2DManager* local = nullptr;
    Shooter2D::Player2DManager* other = nullptr;
    std::vector<engine::GameObject*> bullets;
    long long reports = 0;
    float otherX = 6.0f;
    float otherWay = -1.0f;

    Fight() {
        Shooter2D::DefineShooterLayers();
        engine::GameObject& ground = world.CreateObject("Ground");
        ground.layer = Shooter2D::kGroundLayer;
        ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
        ground.AddComponent<engine::BoxCollider2D>().size = {2 * kLimit + 4, 1.0f};
        auto& level = world.CreateObject("GameManager").AddComponent<Shooter2D::GameManager>();
        engine::GameObject& left = world.CreateObject("MinX");
        left.transform().localPosition = {-kLimit, 0.0f, 0.0f};
        engine::GameObject& right = world.CreateObject("MaxX");
        right.transform().localPosition = {kLimit, 0.0f, 0.0f};
        level.minXPoint = left;
        level.maxXPoint = right;
        // The network's sends cost what the manager makes of them; here only a count.
        auto& link = Shooter2D::FighterLink::Of(world);
        link.emitPosAndRot = [this](std::string_view) { ++reports; };
        link.emitAnimation = [this](std::string_view) { ++reports; };

        local = &Gunner("me", -6.0f, true);
        other = &Gunner("other", otherX, false);
        local->EnableKey("right");
        engine::GameObject& aim = world.CreateObject("Aim");
        for (int i = 0; i < kBullets; ++i) {
            const float x = -kLimit + 1.0f + (2 * kLimit - 2.0f) * static_cast<float>(i) / kBullets;
            engine::GameObject& bullet = world.Instantiate(
                Shooter2D::BulletTemplate(), {x, 2.2f + 0.01f * static_cast<float>(i % 50), 0.0f},
                engine::IdentityRotation());
            auto* controller = bullet.GetComponent<Shooter2D::BulletController>();
            controller->isLocalBullet = i % 2 == 0;
            controller->shooterID = controller->isLocalBullet ? "me" : "other";
            controller->maxLifeSeconds = 1e9f;
            controller->Shoot(&aim);
            bullet.GetComponent<engine::Rigidbody2D>()->SetVelocity({kBulletSpeed, 0.0f});
            bullets.push_back(&bullet);
        }
    }

    Shooter2D::Player2DManager& Gunner(const char* id, float x, bool isLocal) {
        engine::GameObject& object = world.Instantiate(Shooter2D::GunnerTemplate(0, isLocal),
                                                       {x, 0.0f, 0.0f}, engine::IdentityRotation());
        object.name = id;
        auto& gunner = *object.GetComponent<Shooter2D::Player2DManager>();
        gunner.id = id;
        return gunner;
    }

    // Level and network code between steps, not the step.
    void BetweenSteps() {
        const float x = local->transform().position().x;
        if (x > kLimit - 1.0f && local->h > 0.0f) {
            local->DisableKey("right");
            local->EnableKey("left");
        } else if (x < -kLimit + 1.0f && local->h < 0.0f) {
            local->DisableKey("left");
            local->EnableKey("right");
        }
        otherX += otherWay * 4.0f * kStep;
        if (otherX < -kLimit + 1.0f || otherX > kLimit - 1.0f) otherWay = -otherWay;
        other->UpdatePosition({otherX, other->transform().position().y, 0.0f});
        for (engine::GameObject* bullet : bullets) {
            engine::Vec3 p = bullet->transform().position();
            if (p.x < kLimit - 2.0f) continue;
            p.x = -kLimit + 1.0f;
            bullet->transform().SetPosition(p);
            bullet->GetComponent<engine::Rigidbody2D>()->SetVelocity({kBulletSpeed, 0.0f});
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    Fight fight;
    long long reportsBefore = 0;
    const physicsbench::FrameRun run = physicsbench::RunFrames(
        fight.world, fight.physicsStep, steps, kStep, [&] { fight.BetweenSteps(); },
        [&] { reportsBefore = fight.reports; });
    const std::vector<double>& frames = run.frameMilliseconds;
    const std::vector<double>& measured = run.physicsMilliseconds;
    const std::int64_t allocations = run.allocations;
    long long alive = 0;
    for (engine::GameObject* bullet : fight.bullets) alive += bullet->destroyed() ? 0 : 1;
    const double perStep = 1.0 / static_cast<double>(steps);
    std::printf("%-34s %7s %10s %8s %12s %12s\n", "shooter step", "steps", "median us", "p99 us",
                "allocs/step", "sends/step");
    std::printf("%-34s %7d %10.1f %8.1f %12s %12s\n", "physics step alone", steps,
                physicsbench::Percentile(measured, 0.5) * 1e3,
                physicsbench::Percentile(measured, 0.99) * 1e3, "", "");
    std::printf("%-34s %7d %10.1f %8.1f %12.2f %12.2f\n", "frame of one step, 2 gunners + 60",
                steps, physicsbench::Percentile(frames, 0.5) * 1e3,
                physicsbench::Percentile(frames, 0.99) * 1e3,
                static_cast<double>(allocations) * perStep,
                static_cast<double>(fight.reports - reportsBefore) * perStep);
    std::printf("bullets still in flight: %lld of %d\n", alive, kBullets);
    return 0;
}
