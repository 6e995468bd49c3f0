#pragma once
// The press of an on-screen control offered to subscribers: each takes the control's object and
// true on press, false on release. Adding and removing subscribers is safe from any thread.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class EventTrigger;
class GameObject;

class PressEvent {
  public:
    using Subscriber = std::function<void(GameObject&, bool)>;
    using Subscription = int;

    Subscription Add(Subscriber subscriber);
    void Remove(Subscription subscription);
    bool HasSubscribers() const;
    /// Calls every subscriber; the list is copied first, so a subscriber may unsubscribe.
    void Invoke(GameObject& control, bool pressed) const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Subscription, Subscriber>> subscribers_;
    Subscription next_ = 1;
};

/// The pointer-event component of `control` (added when it has none), with a pointer-down entry
/// that calls `down` and a pointer-up entry that calls `up`.
EventTrigger& AddPressEntries(GameObject& control, std::function<void()> down,
                              std::function<void()> up);

}  // namespace engine
