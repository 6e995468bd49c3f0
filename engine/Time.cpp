/*
 * Turns wall time into scaled frame time and fixed steps: BeginFrame fills an accumulator, and
 * BeginFixedStep drains it one step per call until it returns false.
 */
#include "Time.h"

#include <algorithm>

#include "World.h"

namespace engine {

// With scale 1 and an empty accumulator, a 0.05 s frame within the limit gives two 0.02 s steps
// and carries about 0.01 s over.
void Clock::BeginFrame(float realSeconds, float maxSimulatedSeconds) {
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, maxSimulatedSeconds);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    // Unclamped and unscaled, so it also counts stalls and pauses.
    realtime_ += realSeconds;
    fixedAccumulator_ += deltaTime_;
}

bool Clock::BeginFixedStep() {
    if (fixedAccumulator_ < fixedDeltaTime_) return false;
    fixedAccumulator_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    // Switches deltaTime() and time() to step values until EndFixedStep.
    inFixedStep_ = true;
    return true;
}

float Time::deltaTime() {
    return World::Current().time().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return World::Current().time().fixedDeltaTime();
}
double Time::time() {
    return World::Current().time().time();
}
double Time::realtimeSinceStartup() {
    return World::Current().time().realtimeSinceStartup();
}
long long Time::frameCount() {
    return World::Current().time().frameCount();
}
float Time::timeScale() {
    return World::Current().time().timeScale();
}
void Time::SetTimeScale(float scale) {
    World::Current().time().SetTimeScale(scale);
}

}  // namespace engine
