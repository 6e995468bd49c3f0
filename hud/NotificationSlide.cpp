/*
 * Slides a notification in from the side and back out, following an Animator on the same object.
 * AddNotificationStates sets up the four states, Awake records the shown position, and each
 * LateUpdate turns the current state and its time into an offset and switches the content on or
 * off.
 */
#include "NotificationSlide.h"

#include <algorithm>

#include "anim/Animator.h"
#include "ui/RectTransform.h"

namespace {

engine::Animator::State MakeState(const char* name, float seconds, const char* exitTo) {
    engine::Animator::State state;
    state.name = name;
    state.duration = seconds;
    state.exitTo = exitTo;
    return state;
}

engine::Animator::Transition OnTrigger(const char* from, const char* to, const char* trigger) {
    engine::Animator::Transition transition;
    transition.from = from;
    transition.to = to;
    transition.trigger = trigger;
    return transition;
}

}  // namespace

// "Open" and "Close" start the timed slides, which move on to shown or hidden by themselves. Both
// also work mid-slide, so a closing panel can reopen.
void NotificationSlide::AddNotificationStates(engine::Animator& animator) {
    animator.AddState(MakeState(kHidden, 1.0f, ""))
        .AddState(MakeState(kOpening, kSlideSeconds, kShown))
        .AddState(MakeState(kShown, 1.0f, ""))
        .AddState(MakeState(kClosing, kSlideSeconds, kHidden))
        .AddTransition(OnTrigger(kHidden, kOpening, "Open"))
        .AddTransition(OnTrigger(kClosing, kOpening, "Open"))
        .AddTransition(OnTrigger(kOpening, kClosing, "Close"))
        .AddTransition(OnTrigger(kShown, kClosing, "Close"));
}

void NotificationSlide::Awake() {
    if (const auto* rect = GetComponent<engine::RectTransform>()) {
        // Must be read before the first Apply, which overwrites these same offsets.
        shownOffsetMin_ = rect->offsetMin;
        shownOffsetMax_ = rect->offsetMax;
    }
    Apply();
}

void NotificationSlide::LateUpdate() {
    Apply();
}

void NotificationSlide::Apply() {
    // Stays 0 in the hidden state or without an Animator, which keeps the content off.
    float progress = 0.0f;
    if (const auto* animator = GetComponent<engine::Animator>()) {
        const std::string& state = animator->GetCurrentStateName(0);
        const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
        if (state == kOpening) progress = t;
        if (state == kShown) progress = 1.0f;
        if (state == kClosing) progress = 1.0f - t;
    }
    // Eases both ends: progress 0.25 gives 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
    shownFraction_ = progress * progress * (3.0f - 2.0f * progress);  // smoothstep

    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Vec2 shift{(1.0f - shownFraction_) * slideDistance, 0.0f};
        // Computed from the recorded position, so the shift does not add up from frame to frame.
        rect->offsetMin = shownOffsetMin_ + shift;
        rect->offsetMax = shownOffsetMax_ + shift;
    }
    if (engine::GameObject* shown = content.get()) shown->SetActive(shownFraction_ > 0.0f);
}
