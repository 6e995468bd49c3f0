// The shooter's whole frame, drawn offscreen at 1280x720: the real scene (level, camera,
// screens, network manager and server) hosting on loopback, this device's gunner running to and
// fro by its on-screen buttons and sending its moves to its own server, the other gunner placed
// each frame as its relayed moves would place it, and 60 bullets of the gun's template in flight.
// Prints per frame the physics step alone (thread CPU) and the frame with its drawing (wall
// time), median and 99th percentile, and the draw calls of one frame.
//   shooter_frame_bench [frames, default 600] [--quick]
//
// The network stays on loopback (interface "lo"); run it where nothing else plays the shooter
// (the ctest entry runs it in a network namespace of its own).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "GameObject.h"
#include "NetworkSettings.h"
#include "OffscreenPlatform.h"
#include "StepTimer.h"
#include "World.h"
#include "physics2d/Rigidbody2D.h"
#include "shooter2d/BulletController.h"
#include "shooter2d/BulletTemplates.h"
#include "shooter2d/GunnerTemplates.h"
#include "shooter2d/LevelGeometry.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/ShooterNetworkManager.h"
#include "shooter2d/ShooterScene.h"

namespace {

constexpr int kBullets = 60;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kBulletSpeed = 25.0f;
constexpr float kRunSpeed = 4.0f;
constexpr int kMaxHostingFrames = 600;  // discovery gives up and the server answers well within

struct Fight {
    engine::World world;
    // Made first, so its hooks hold the scene's physics step between them.
    physicsbench::StepTimer physicsStep{world, [this] { Shooter2D::BuildShooterScene(world); }};
    Shooter2D::Player2DManager* local = nullptr;
    Shooter2D::Player2DManager* other = nullptr;
    std::vector<engine::GameObject*> bullets;
    float minX = 0.0f;  // where the bullets and the other gunner fly and run
    float maxX = 0.0f;
    float runFrom = 0.0f;  // this gunner's run, between the left marker and the first crate
    float runTo = 0.0f;
    float otherX = 0.0f;
    float otherWay = -1.0f;

    // Presses Play with nobody around, so this device hosts and its gunner stands.
    bool Host(engine::SdlPlatform& platform) {
        Shooter2D::ShooterNetworkManager* network =
            Shooter2D::ShooterNetworkManager::instance.get();
        if (!network) return false;
        for (int frame = 0; frame < kMaxHostingFrames && !network->myPlayer; ++frame) {
            if (frame % 30 == 0) network->EmitJoinGame();
            world.Frame(kFrameSeconds);
            platform.Render(world);
            platform.FinishFrame();
        }
        if (!network->myPlayer) return false;
        local = network->myPlayer->GetComponent<Shooter2D::Player2DManager>();
        return local != nullptr;
    }

    void Arm() {
        minX = Shooter2D::Level::kMinX + 1.0f;
        maxX = Shooter2D::Level::kMaxX - 1.0f;
        runFrom = minX + 1.0f;
        runTo = Shooter2D::Level::kCrates[0].min.x - 1.0f;
        otherX = maxX;
        engine::GameObject& object = world.Instantiate(
            Shooter2D::GunnerTemplate(1, false), {otherX, 0.0f, 0.0f}, engine::IdentityRotation());
        object.name = "other";
        other = object.GetComponent<Shooter2D::Player2DManager>();
        other->id = "other";
        local->EnableKey("right");
        engine::GameObject& aim = world.CreateObject("Aim");
        for (int i = 0; i < kBullets; ++i) {
            const float x = minX + (maxX - minX) * static_cast<float>(i) / kBullets;
            engine::GameObject& bullet = world.Instantiate(
                // Above the heads and the low platforms, below the high ones.
                Shooter2D::BulletTemplate(), {x, 2.9f + 0.02f * static_cast<float>(i % 50), 0.0f},
                engine::IdentityRotation());
            auto* controller = bullet.GetComponent<Shooter2D::BulletController>();
            controller->isLocalBullet = false;  // nobody's hit: the bullets fly over both heads
            controller->shooterID = "other";
            controller->maxLifeSeconds = 1e9f;
            controller->Shoot(&aim);
            bullet.GetComponent<engine::Rigidbody2D>()->SetVelocity({kBulletSpeed, 0.0f});
            bullets.push_back(&bullet);
        }
    }

    // What the level and the network do between frames.
    void BetweenFrames() {
        const float x = local->transform().position().x;
        if (x > runTo && local->h > 0.0f) {
            local->DisableKey("right");
            local->EnableKey("left");
        } else if (x < runFrom && local->h < 0.0f) {
            local->DisableKey("left");
            local->EnableKey("right");
        }
        otherX += otherWay * kRunSpeed * kFrameSeconds;
        if (otherX < minX || otherX > maxX) otherWay = -otherWay;
        other->UpdatePosition({otherX, other->transform().position().y, 0.0f});
        for (engine::GameObject* bullet : bullets) {
            if (bullet->destroyed()) continue;
            engine::Vec3 p = bullet->transform().position();
            if (p.x < maxX - 1.0f) continue;
            p.x = minX;
            bullet->transform().SetPosition(p);
            bullet->GetComponent<engine::Rigidbody2D>()->SetVelocity({kBulletSpeed, 0.0f});
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            frames = 30;
        else
            frames = std::max(1, std::atoi(argv[i]));
    }
    NetworkSettings settings;
    settings.interfaceSelector = "lo";  // only loopback: this device is 127.0.0.1
    NetworkSettings::SetProcessDefault(settings);

    const std::unique_ptr<engine::SdlPlatform> platform =
        renderbench::MakeOffscreenPlatform("shooter_frame_bench");
    if (!platform) return 0;

    Fight fight;
    if (!fight.Host(*platform)) {
        std::fprintf(stderr,
                     "shooter_frame_bench: this device's gunner did not stand within %d "
                     "frames of pressing Play\n",
                     kMaxHostingFrames);
        return 1;
    }
    fight.Arm();
    // The first frames make bodies and contacts and upload meshes and glyphs.
    for (int i = 0; i < 30; ++i) {
        fight.BetweenFrames();
        fight.world.Frame(kFrameSeconds);
        platform->Render(fight.world);
        platform->FinishFrame();
    }
    const std::size_t warmSteps = fight.physicsStep.milliseconds().size();

    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        fight.BetweenFrames();
        const auto start = std::chrono::steady_clock::now();
        fight.world.Frame(kFrameSeconds);
        platform->Render(fight.world);
        platform->FinishFrame();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const std::vector<double>& all = fight.physicsStep.milliseconds();
    const std::vector<double> steps(all.begin() + static_cast<std::ptrdiff_t>(warmSteps),
                                    all.end());
    long long alive = 0;
    for (const engine::GameObject* bullet : fight.bullets) alive += bullet->destroyed() ? 0 : 1;
    const engine::gl::FrameStats& stats = platform->lastFrameStats();
    std::printf("%-38s %7s %10s %8s %11s\n", "shooter frame (1280x720, offscreen)", "count",
                "median ms", "p99 ms", "draw calls");
    std::printf("%-38s %7zu %10.3f %8.3f %11s\n", "physics step alone (thread CPU)", steps.size(),
                physicsbench::Percentile(steps, 0.5), physicsbench::Percentile(steps, 0.99), "");
    std::printf("%-38s %7d %10.2f %8.2f %11d\n", "whole frame, 2 gunners + 60 bullets", frames,
                physicsbench::Percentile(milliseconds, 0.5),
                physicsbench::Percentile(milliseconds, 0.99), stats.drawCalls);
    std::printf("bullets still in flight: %lld of %d; goal: a frame under 16.7 ms\n", alive,
                kBullets);
    return 0;
}
