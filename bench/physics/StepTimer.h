#pragma once
// Times a physics world's fixed step from inside the frame: one fixed-step hook before the
// world's own and one after, so FixedUpdate and the rest of the frame stay out of the figure.
// Thread CPU time, so other programs on the machine do not count. Shared by the physics
// benchmarks of this folder.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "Hooks.h"
#include "World.h"

namespace physicsbench {

inline double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

class StepTimer {
  public:
    /// `makePhysics` creates the physics service, whose step hook then runs between ours.
    StepTimer(engine::World& world, const std::function<void()>& makePhysics)
        : before_(world.AddFixedStepHook([this](float) { start_ = ThreadMilliseconds(); })) {
        makePhysics();
        after_ = world.AddFixedStepHook(
            [this](float) { milliseconds_.push_back(ThreadMilliseconds() - start_); });
    }

    const std::vector<double>& milliseconds() const { return milliseconds_; }
    double Median() const { return Percentile(milliseconds_, 0.5); }
    double P99() const { return Percentile(milliseconds_, 0.99); }
    double Total() const {
        double sum = 0.0;
        for (double ms : milliseconds_) sum += ms;
        return sum;
    }

  private:
    engine::HookToken before_;
    engine::HookToken after_;
    double start_ = 0.0;
    std::vector<double> milliseconds_;
};

}  // namespace physicsbench
