#include "ui/PressEvent.h"

#include <algorithm>

#include "GameObject.h"
#include "ui/Widgets.h"

namespace engine {

PressEvent::Subscription PressEvent::Add(Subscriber subscriber) {
    const std::lock_guard lock(mutex_);
    subscribers_.emplace_back(next_, std::move(subscriber));
    return next_++;
}

void PressEvent::Remove(Subscription subscription) {
    const std::lock_guard lock(mutex_);
    std::erase_if(subscribers_,
                  [subscription](const auto& entry) { return entry.first == subscription; });
}

bool PressEvent::HasSubscribers() const {
    const std::lock_guard lock(mutex_);
    return !subscribers_.empty();
}

void PressEvent::Invoke(GameObject& control, bool pressed) const {
    std::vector<std::pair<Subscription, Subscriber>> subscribers;
    {
        const std::lock_guard lock(mutex_);
        subscribers = subscribers_;
    }
    for (const auto& [subscription, subscriber] : subscribers) {
        if (subscriber) subscriber(control, pressed);
    }
}

EventTrigger& AddPressEntries(GameObject& control, std::function<void()> down,
                              std::function<void()> up) {
    EventTrigger* trigger = control.GetComponent<EventTrigger>();
    if (!trigger) trigger = &control.AddComponent<EventTrigger>();
    trigger->Add(EventTrigger::Type::PointerDown,
                 [down = std::move(down)](const PointerEventData&) { down(); });
    trigger->Add(EventTrigger::Type::PointerUp,
                 [up = std::move(up)](const PointerEventData&) { up(); });
    return *trigger;
}

}  // namespace engine
