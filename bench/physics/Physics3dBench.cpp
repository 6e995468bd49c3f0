// Cost of the 3D physics step on one core, in thread CPU milliseconds:
//   - a full-power break on the pool game's own table, from the strike until every ball has
//     stopped as the game counts it (median and p99 per step, and the CPU time of all the
//     steps until rest), over several breaks;
//   - 32 capsule fighters on a floor, each walking in a circle by moving its transform and
//     casting its ground ray every step, as the brawler's fighters do (the step alone, and the
//     whole fixed step with the fighters' own work), and the heap allocations per frame.
//   physics3d_bench [steps for the fighters, default 1500]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PoolBreak.h"
#include "StepTimer.h"
#include "Time.h"
#include "World.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld3D.h"
#include "pool/SnookerBallController.h"
#include "pool/StrikeForce.h"
#include "pool/TableBalls.h"
#include "pool/TableBuilder.h"

namespace {

using engine::Vec3;
using physicsbench::StepTimer;
using physicsbench::ThreadMilliseconds;

constexpr float kStep = 0.02f;

void PrintRow(const char* what, double median, double p99, const std::string& extra) {
    std::printf("%-44s median %7.3f ms   p99 %7.3f ms   %s\n", what, median, p99, extra.c_str());
}

void PoolBreak(int breaks) {
    std::vector<double> steps;
    std::vector<double> untilRest;
    long long restSteps = 0;
    for (int run = 0; run < breaks; ++run) {
        engine::World world;
        Pool::TableBalls* table = nullptr;
        engine::GameObject* marker = nullptr;
        StepTimer timer(world, [&] {
            world.BeginBuild();
            Pool::BuildTable(world);
            table = &world.services().Get<Pool::TableBalls>();
            table->SpawnAll();
            marker = &world.CreateObject("StrikeLine");
            world.EndBuild();
        });
        table->gameStarted = [] { return true; };
        world.Frame(kStep);
        marker->transform().SetRotation(Pool::StrikeLineRotation({1.0f, 0.0f, 0.004f}));
        table->Find(0)->Strike(*marker, Pool::StrikeForce(100.0f, Pool::kCueOffsetDistance).force);
        const auto& physics = *world.services().Find<engine::PhysicsWorld3D>();
        const long long before = physics.stepCount();
        const auto firstStep = static_cast<std::ptrdiff_t>(timer.milliseconds().size());
        world.Frame(kStep);
        while (!table->AllStopped() && physics.stepCount() < 6000) world.Frame(kStep);
        const std::vector<double> own(timer.milliseconds().begin() + firstStep,
                                      timer.milliseconds().end());
        steps.insert(steps.end(), own.begin(), own.end());
        double total = 0.0;
        for (const double ms : own) total += ms;
        untilRest.push_back(total);
        restSteps = physics.stepCount() - before;
    }
    char extra[160];
    std::snprintf(extra, sizeof extra, "until rest: %.1f ms CPU over %lld steps (%.1f s)",
                  physicsbench::Percentile(untilRest, 0.5), restSteps,
                  static_cast<double>(restSteps) * kStep);
    PrintRow("pool break on the game table, 16 balls", physicsbench::Percentile(steps, 0.5),
             physicsbench::Percentile(steps, 0.99), extra);
}

// Walks in a circle by moving its transform, and casts its ground ray, every fixed step.
class CircleWalker : public engine::Component {
  public:
    explicit CircleWalker(float turnDegrees) : turn_(turnDegrees) {}
    void FixedUpdate() override {
        const float dt = engine::Time::fixedDeltaTime();
        transform().Rotate({0, 1, 0}, turn_ * dt);
        transform().Translate({0, 0, 3.0f * dt});
        grounded = engine::Physics::Raycast(transform().position() + Vec3(0, 0.1f, 0), {0, -1, 0},
                                            1.0f, engine::LayerMask::kDefaultRaycastLayers,
                                            engine::QueryTriggerInteraction::Collide, nullptr,
                                            &gameObject());
    }
    bool grounded = false;

  private:
    float turn_;
};

void Fighters(int stepCount) {
    engine::World world;
    StepTimer timer(world, [&] {
        testsupport::MakeBox(world, "Floor", {0, -0.5f, 0}, {200, 1, 200}, 0.0f);
        for (int i = 0; i < 32; ++i) {
            engine::GameObject& fighter = world.CreateObject("Fighter" + std::to_string(i));
            fighter.transform().SetPosition(
                {static_cast<float>(i % 8) * 2.5f - 9.0f, 0.0f, static_cast<float>(i / 8) * 2.5f});
            auto& capsule = fighter.AddComponent<engine::CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};
            auto& body = fighter.AddComponent<engine::Rigidbody>();
            body.mass = 70.0f;
            body.constraints = engine::RigidbodyConstraints::FreezeRotation;
            fighter.AddComponent<CircleWalker>(i % 2 == 0 ? 60.0f : -45.0f);
        }
    });
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(stepCount));
    world.Frame(kStep);  // builds the bodies
    const std::int64_t allocationsBefore = HeapAllocations();
    for (int i = 0; i < stepCount; ++i) {
        const double start = ThreadMilliseconds();
        world.Frame(kStep);
        frames.push_back(ThreadMilliseconds() - start);
    }
    const double allocations =
        static_cast<double>(HeapAllocations() - allocationsBefore) / stepCount;
    char extra[96];
    std::snprintf(extra, sizeof extra, "%.2f heap allocations per frame (operator new)",
                  allocations);
    PrintRow("32 capsule fighters: the step", timer.Median(), timer.P99(), extra);
    PrintRow("32 capsule fighters: the step with their rays", physicsbench::Percentile(frames, 0.5),
             physicsbench::Percentile(frames, 0.99), "(a whole frame of one fixed step)");
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1500;
    PoolBreak(5);
    Fighters(steps);
    return 0;
}
