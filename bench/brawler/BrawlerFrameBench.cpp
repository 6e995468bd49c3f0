// Cost of the brawler's headless frame with 16 fighters of the fighter template on a floor:
// this device's own walking in a circle by its stick axes and punching, 15 others moved as the
// network would (UpdatePosition, UpdateRotation and UpdateAnimator from generated relays each
// step), four of them knocked out over and over, so that four ragdolls fall or lie at any time.
// Prints the whole frame of one fixed step and the physics step alone, as thread CPU
// milliseconds (median and 99th percentile), the physics share of the frame, heap allocations
// per frame, and the goal: the frame within 5 % of a 60 Hz frame.
//   brawler_frame_bench [frames, default 3000]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameRun.h"
#include "GameObject.h"
#include "World.h"
#include "brawler/BrawlerLink.h"
#include "brawler/BrawlerLooks.h"
#include "brawler/BrawlerMessages.h"
#include "brawler/FighterRoster.h"
#include "brawler/FighterTemplates.h"
#include "brawler/PlayerController.h"
#include "brawler/PlayerHealth.h"
#include "input/Input.h"
#include "physics/Colliders.h"
#include "physics/PhysicsWorld3D.h"

namespace {

using engine::Vec3;

constexpr int kFighters = 16;
constexpr int kKnockedOut = 4;
constexpr float kStep = 0.02f;
constexpr float kGoalMs = 0.05 * 1000.0 / 60.0;

struct Fight {
    engine::World world;
    // Made first, so its hooks hold the physics step between them.
    physicsbench::StepTimer physicsStep{world,
                                        [this] { world.services().Get<engine::PhysicsWorld3D>(); }};
    std::vector<GangFighter::PlayerController*> fighters;
    std::vector<std::string> ids;
    long long sends = 0;
    double clock = 0.0;

    Fight() {
        engine::GameObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size = {30.0f, 1.0f, 30.0f};
        // The network's sends cost what the manager makes of them; here only a count.
        auto& link = GangFighter::BrawlerLink::Of(world);
        link.emitPosAndRot = [this](const Vec3&, const engine::Quat&) { ++sends; };
        link.emitAnimation = [this](std::string_view) { ++sends; };
        link.emitDamage = [this](std::string_view, std::string_view) { ++sends; };
        for (int i = 0; i < kFighters; ++i) {
            ids.push_back("fighter" + std::to_string(i));
            engine::GameObject& object = world.Instantiate(
                GangFighter::FighterTemplate(), Home(i, 0.0), engine::IdentityRotation());
            auto& fighter = *object.GetComponent<GangFighter::PlayerController>();
            fighter.id = ids.back();
            fighter.isLocalPlayer = i == 0;
            fighter.isOnline = true;
            fighter.Set3DName(ids.back());
            fighter.SetUpCharacter(i % GangFighter::kLookCount);
            GangFighter::FighterRoster::Of(world).Add(fighter.id, fighter);
            fighters.push_back(&fighter);
        }
        // The own fighter walks a circle by its stick's axes.
        engine::Input::SetAnalogAxis("Horizontal", 0.3f);
        engine::Input::SetAnalogAxis("Vertical", 1.0f);
    }

    // Where a relayed fighter stands at a time: each walks a circle of its own in the arena.
    static Vec3 Home(int i, double t) {
        const float angle = static_cast<float>(i) * 0.39f + static_cast<float>(t) * 0.6f;
        const float cx = static_cast<float>(i % 4) * 6.0f - 9.0f;
        const float cz = static_cast<float>(i / 4) * 6.0f - 9.0f;
        return {cx + 2.0f * std::cos(angle), 0.0f, cz + 2.0f * std::sin(angle)};
    }

    // What the network manager would do with one step's relays, and the knock-outs.
    void BetweenSteps() {
        clock += kStep;
        for (int i = 1; i < kFighters; ++i) {
            GangFighter::PlayerController& f = *fighters[static_cast<std::size_t>(i)];
            const Vec3 now = Home(i, clock);
            const Vec3 ahead = Home(i, clock + kStep) - now;
            f.UpdatePosition(now);
            f.UpdateRotation(
                engine::AngleAxis(glm::degrees(std::atan2(ahead.x, ahead.z)), engine::kUp));
            f.UpdateAnimator(i % 5 == 0 ? GangFighter::Messages::kCommandPunch
                                        : GangFighter::Messages::kCommandWalk);
            auto& health = *f.GetComponent<GangFighter::PlayerHealth>();
            if (i <= kKnockedOut && !health.onRagdollAnim) {
                for (int hit = 0; hit < 3; ++hit) health.TakeDamage(50);
            }
        }
        if (static_cast<int>(clock / kStep) % 40 == 0) fighters[0]->EnableKey("punch");
        if (static_cast<int>(clock / kStep) % 40 == 5) fighters[0]->DisableKey("punch");
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
    Fight fight;
    long long sendsBefore = 0;
    int ragdollFrames = -1;  // counted before each frame, the warm-up's last one aside
    const physicsbench::FrameRun run = physicsbench::RunFrames(
        fight.world, fight.physicsStep, frames, kStep,
        [&] {
            if (ragdollFrames >= 0)
                ragdollFrames += GangFighter::PlayerHealth::KnockedOutCount(fight.world);
            fight.BetweenSteps();
        },
        [&] {
            sendsBefore = fight.sends;
            ragdollFrames = 0;
        });
    const std::vector<double>& frameMs = run.frameMilliseconds;
    const std::vector<double>& physics = run.physicsMilliseconds;
    const std::int64_t allocations = run.allocations;
    double physicsTotal = 0.0, frameTotal = 0.0;
    for (double ms : physics) physicsTotal += ms;
    for (double ms : frameMs) frameTotal += ms;
    const double perFrame = 1.0 / static_cast<double>(frames);
    std::printf("%-40s %7s %10s %8s %12s %12s\n", "brawler frame, 16 fighters", "frames",
                "median ms", "p99 ms", "allocs/frame", "sends/frame");
    std::printf("%-40s %7d %10.3f %8.3f %12s %12s\n", "physics step alone", frames,
                physicsbench::Percentile(physics, 0.5), physicsbench::Percentile(physics, 0.99), "",
                "");
    std::printf("%-40s %7d %10.3f %8.3f %12.1f %12.2f\n", "whole frame of one step", frames,
                physicsbench::Percentile(frameMs, 0.5), physicsbench::Percentile(frameMs, 0.99),
                static_cast<double>(allocations) * perFrame,
                static_cast<double>(fight.sends - sendsBefore) * perFrame);
    std::printf("physics share of the frame: %.0f %%\n", 100.0 * physicsTotal / frameTotal);
    std::printf("knocked out on average: %.1f of %d\n", ragdollFrames * perFrame, kFighters);
    std::printf("goal: frame median within %.3f ms (5 %% of a 60 Hz frame): %s\n", kGoalMs,
                physicsbench::Percentile(frameMs, 0.5) <= kGoalMs ? "met" : "missed");
    return 0;
}
