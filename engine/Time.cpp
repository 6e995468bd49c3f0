#include "Time.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
double Time::time() {
    const State& s = state();
    return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::realtimeSinceStartup() {
    return state().realtime;
}
long long Time::frameCount() {
    return state().frameCount;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::SetTimeScale(float scale) {
    state().timeScale = scale < 0.0f ? 0.0f : scale;
}

}  // namespace engine
