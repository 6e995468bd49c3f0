#pragma once
// A state machine per object: named states with durations, exit transitions that fire when a
// state's time is up, and transitions taken on triggers or parameter conditions.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"

namespace engine {

class Animator : public Component {
  public:
    struct State {
        std::string name;
        float duration = 1.0f;  // seconds of one play of the state
        bool loop = false;      // plays again when its time is up (if no exit)
        std::string exitTo{};   // state entered when the duration has passed; empty: none
    };
    /// Taken from `from` (empty: from any state) when the trigger is set, or when the bool
    /// parameter `whenBool` equals `boolValue` (empty trigger).
    struct Transition {
        std::string from{};  // {} lets {from, to, trigger} build without a missing-field warning
        std::string to{};
        std::string trigger{};
        std::string whenBool{};
        bool boolValue = true;
    };

    /// The first state added is the entry state.
    Animator& AddState(State state);
    Animator& AddTransition(Transition transition);

    /// Sets a trigger; it stays set until a transition consumes it.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Jumps straight to a state (restarts it when it is the current one).
    void Play(std::string_view state);

    /// The current state's name; one layer only, so `layer` must be 0.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state) const { return GetCurrentStateName() == state; }
    /// Time in the current state divided by its duration (above 1 once it has played through).
    float normalizedTime() const;
    /// Speed multiplier of state time.
    float speed = 1.0f;

    /// Advances state time by `seconds` and takes due transitions (Update calls it).
    void Advance(float seconds);
    void Update() override;

  private:
    const State* FindState(std::string_view name) const;
    void Enter(const std::string& name);
    bool TakeTransition();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::string current_;
    float stateTime_ = 0.0f;
};

}  // namespace engine
