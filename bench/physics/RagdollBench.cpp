// Cost of eight humanoid ragdolls falling onto a floor at once, on one core, in thread CPU
// milliseconds per physics step (median and 99th percentile), from the moment they are let
// loose until every one lies still (or 10 s have passed), over several runs; and the whole
// frame of one fixed step with the ragdolls' own work, and its heap allocations.
//   ragdoll_bench [runs, default 5]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameObject.h"
#include "StepTimer.h"
#include "World.h"
#include "figure/Figure.h"
#include "figure/PoseClips.h"
#include "figure/Ragdoll.h"
#include "physics/Colliders.h"
#include "physics/PhysicsWorld3D.h"

namespace {

using engine::Vec3;
using physicsbench::Percentile;
using physicsbench::ThreadMilliseconds;

constexpr float kStep = 0.02f;
constexpr int kRagdolls = 8;
constexpr int kMostSteps = 500;

struct Run {
    std::vector<double> steps;   // the physics step alone
    std::vector<double> frames;  // a whole frame of one fixed step
    double allocationsPerFrame = 0.0;
    int stepsUntilStill = kMostSteps;
};

// Eight fighters in a row, each caught in another moment of another clip, fall loose.
Run FallingRagdolls(int seed) {
    engine::World world;
    std::vector<engine::Ragdoll*> ragdolls;
    physicsbench::StepTimer timer(world, [&] {
        engine::GameObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {60, 1, 60};
        world.services().Get<engine::PhysicsWorld3D>();
    });
    for (int i = 0; i < kRagdolls; ++i) {
        engine::GameObject& fighter = world.CreateObject("Fighter" + std::to_string(i));
        fighter.transform().SetPosition({static_cast<float>(i) * 3.0f - 10.5f, 0.0f, 0.0f});
        fighter.transform().SetRotation(
            engine::AngleAxis(static_cast<float>(seed * 37 + i * 53), engine::kUp));
        engine::Figure& figure = engine::BuildFigure(fighter, i % engine::FigureLookCount());
        const auto clip = static_cast<engine::Clip>((seed + i) % engine::kClipCount);
        figure.ApplyPose(engine::SampleClip(clip, 0.13f * static_cast<float>(seed + i)));
        ragdolls.push_back(&engine::SpawnRagdoll(world, figure));
        world.Destroy(fighter);
    }
    world.Frame(kStep);  // the joints take hold; the ragdolls hang loose from here on
    const auto allStill = [&] {
        return std::all_of(ragdolls.begin(), ragdolls.end(),
                           [](const engine::Ragdoll* r) { return r->Settled(); });
    };
    Run run;
    const size_t stepsBefore = timer.milliseconds().size();
    const std::int64_t allocationsBefore = HeapAllocations();
    int step = 0;
    // Still at the start is not lying still: they are given half a second to begin falling.
    for (; step < kMostSteps && (step < 25 || !allStill()); ++step) {
        const double start = ThreadMilliseconds();
        world.Frame(kStep);
        run.frames.push_back(ThreadMilliseconds() - start);
    }
    run.stepsUntilStill = step;
    run.allocationsPerFrame =
        static_cast<double>(HeapAllocations() - allocationsBefore) / std::max(step, 1);
    run.steps.assign(timer.milliseconds().begin() + static_cast<long>(stepsBefore),
                     timer.milliseconds().end());
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> steps;
    std::vector<double> frames;
    std::vector<int> untilStill;
    double allocations = 0.0;
    for (int seed = 0; seed < runs; ++seed) {
        const Run run = FallingRagdolls(seed);
        steps.insert(steps.end(), run.steps.begin(), run.steps.end());
        frames.insert(frames.end(), run.frames.begin(), run.frames.end());
        untilStill.push_back(run.stepsUntilStill);
        allocations += run.allocationsPerFrame / runs;
    }
    std::sort(untilStill.begin(), untilStill.end());
    std::printf("%d ragdolls falling, %d runs, %zu steps\n", kRagdolls, runs, steps.size());
    std::printf("  physics step      median %7.3f ms   p99 %7.3f ms\n", Percentile(steps, 0.5),
                Percentile(steps, 0.99));
    std::printf("  whole frame       median %7.3f ms   p99 %7.3f ms   %.1f heap allocations\n",
                Percentile(frames, 0.5), Percentile(frames, 0.99), allocations);
    std::printf("  all still after   %.2f s (median run), %.2f s (slowest; %.0f s is the cap)\n",
                untilStill[untilStill.size() / 2] * kStep, untilStill.back() * kStep,
                kMostSteps * kStep);
    return 0;
}
