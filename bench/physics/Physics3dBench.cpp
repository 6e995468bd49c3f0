// Cost of the 3D physics step on one core, in thread CPU milliseconds:
//   - a 16-ball pool break, from the strike until every ball sleeps (median and p99 per step,
//     and the CPU time of all the steps until rest), over several breaks;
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
        std::array<engine::GameObject*, 16> balls{};
        StepTimer timer(world, [&] { balls = testsupport::BuildPoolBreak(world); });
        const auto asleep = [&] {
            for (engine::GameObject* ball : balls)
                if (!ball->GetComponent<engine::Rigidbody>()->IsSleeping()) return false;
            return true;
        };
        const auto& physics = *world.services().Find<engine::PhysicsWorld3D>();
        while (!asleep() && physics.stepCount() < 6000) world.Frame(kStep);
        steps.insert(steps.end(), timer.milliseconds().begin(), timer.milliseconds().end());
        untilRest.push_back(timer.Total());
        restSteps = physics.stepCount();
    }
    char extra[160];
    std::snprintf(extra, sizeof extra, "until rest: %.1f ms CPU over %lld steps (%.1f s)",
                  physicsbench::Percentile(untilRest, 0.5), restSteps,
                  static_cast<double>(restSteps) * kStep);
    PrintRow("pool break, 16 balls", physicsbench::Percentile(steps, 0.5),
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
