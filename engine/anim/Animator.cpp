/*
 * Runs a named-state machine on one clock: Advance adds to the time in the current state, and
 * entering a state restarts it from 0. Setting a trigger or a bool tests the transitions at once,
 * and each Advance tests them again. States and transitions keep the order they were added in,
 * which decides the entry state and which transition wins.
 */
#include "anim/Animator.h"

#include <cassert>

#include "Time.h"

namespace engine {

Animator& Animator::AddState(State state) {
    // The name is copied before the move below takes it.
    if (states_.empty()) current_ = state.name;
    states_.push_back(std::move(state));
    return *this;
}

Animator& Animator::AddTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

void Animator::SetTrigger(std::string_view trigger) {
    auto it = triggers_.find(trigger);
    if (it == triggers_.end()) {
        triggers_.emplace(std::string(trigger), true);
    } else {
        it->second = true;
    }
    TakeTransition();  // a trigger acts in the frame it is set, as the games expect
}

void Animator::ResetTrigger(std::string_view trigger) {
    auto it = triggers_.find(trigger);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    auto it = triggers_.find(trigger);
    return it != triggers_.end() && it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        bools_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
    TakeTransition();
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// Transitions depend on triggers and bools only, so a new float value calls for no test here.
void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        floats_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Play(std::string_view state) {
    if (FindState(state)) Enter(std::string(state));
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    assert(layer == 0 && "the animator has one layer");
    (void)layer;
    return current_;
}

float Animator::normalizedTime() const {
    const State* s = FindState(current_);
    return s && s->duration > 0.0f ? stateTime_ / s->duration : 0.0f;
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Enter(const std::string& name) {
    current_ = name;
    stateTime_ = 0.0f;
}

// Takes at most one transition per call, the first that matches. One with both a trigger and a
// bool looks at the trigger alone.
bool Animator::TakeTransition() {
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.trigger.empty()) {
            auto it = triggers_.find(t.trigger);
            if (it == triggers_.end() || !it->second) continue;
            it->second = false;  // consumed
        } else if (!t.whenBool.empty()) {
            // A bool never set reads as false. Without the test on the current state, a bool that
            // keeps its value would re-enter the target on each Advance and hold its time at 0.
            if (GetBool(t.whenBool) != t.boolValue || current_ == t.to) continue;
        } else {
            continue;
        }
        if (FindState(t.to)) Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (states_.empty()) return;
    stateTime_ += seconds * speed;
    // Goes before the exit test: a state entered here starts at 0, so the old state's exit no
    // longer fires.
    TakeTransition();
    const State* s = FindState(current_);
    if (s && s->duration > 0.0f && stateTime_ >= s->duration) {
        if (!s->exitTo.empty() && FindState(s->exitTo)) {
            Enter(s->exitTo);
        } else if (s->loop) {
            // Keeps the overshoot: with a duration of 1 s, 1.1 s becomes 0.1 s.
            stateTime_ -= s->duration;
        }
    }
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

}  // namespace engine
