#include "ui/PressEvent.h"

#include <algorithm>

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

}  // namespace engine
