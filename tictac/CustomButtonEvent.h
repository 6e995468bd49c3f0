#pragma once
// Sits on each cell: on pointer down it tells the board which cell the finger went down on,
// so that the cell's button (BoardManager::ProcessMove, on release) plays that cell. It also
// offers the press and the release to any subscriber.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "ui/Widgets.h"

namespace TicTac {

class CustomButtonEvent : public engine::Component {
  public:
    /// Takes the cell's object and true on press, false on release.
    using OnActionPress = std::function<void(engine::GameObject&, bool)>;

    /// Subscribers of a cell's press; adding and removing is safe from any thread.
    class PressEvent {
      public:
        using Subscription = int;
        Subscription Add(OnActionPress subscriber);
        void Remove(Subscription subscription);
        bool HasSubscribers() const;
        /// Calls every subscriber; the list is copied first, so a subscriber may unsubscribe.
        void Invoke(engine::GameObject& cell, bool pressed) const;

      private:
        mutable std::mutex mutex_;
        std::vector<std::pair<Subscription, OnActionPress>> subscribers_;
        Subscription next_ = 1;
    };

    PressEvent onPress;
    /// The pointer-event component of this object.
    engine::Ref<engine::EventTrigger> eventTrigger;

    void Awake() override;

    void OnPointDown();
    void OnPointUp();
};

}  // namespace TicTac
