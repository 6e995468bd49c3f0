#pragma once
// Runs a world's frames of one fixed step each, with the code that comes between two steps,
// and measures them: a warm-up first (the first steps make bodies and contacts, which is not
// what a step costs), then each measured frame's thread CPU time and the heap allocations of
// the frames alone. Shared by the games' step benchmarks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "StepTimer.h"
#include "World.h"

namespace physicsbench {

struct FrameRun {
    std::vector<double> frameMilliseconds;
    /// The physics step of each measured frame.
    std::vector<double> physicsMilliseconds;
    std::int64_t allocations = 0;
};

/// `between()` runs before every frame, warm-up included, outside the measure;
/// `warmedUp()` once the warm-up is over.
template <class Between, class WarmedUp>
FrameRun RunFrames(engine::World& world, const StepTimer& physicsStep, int frames, float step,
                   Between between, WarmedUp warmedUp) {
    for (int i = 0; i < 50; ++i) {
        between();
        world.Frame(step);
    }
    const std::size_t warmSteps = physicsStep.milliseconds().size();
    warmedUp();
    FrameRun run;
    run.frameMilliseconds.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        between();
        const std::int64_t allocatedBefore = HeapAllocations();
        const double start = ThreadMilliseconds();
        world.Frame(step);
        run.frameMilliseconds.push_back(ThreadMilliseconds() - start);
        run.allocations += HeapAllocations() - allocatedBefore;
    }
    const std::vector<double>& all = physicsStep.milliseconds();
    run.physicsMilliseconds.assign(all.begin() + static_cast<std::ptrdiff_t>(warmSteps), all.end());
    return run;
}

}  // namespace physicsbench
