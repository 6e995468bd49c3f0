/*
 * Turns the pointer events of a cell into a choice of cell on the board and calls to subscribers.
 * Awake hooks both events to the object's trigger; a press first stores the tile's row and column
 * in BoardManager and then invokes onPress with true, and a release invokes it with false.
 */
#include "tictac/CustomButtonEvent.h"

#include <algorithm>

#include "log/Log.h"
#include "tictac/BoardManager.h"
#include "tictac/Tile.h"

namespace TicTac {

CustomButtonEvent::PressEvent::Subscription CustomButtonEvent::PressEvent::Add(
    OnActionPress subscriber) {
    const std::lock_guard lock(mutex_);
    subscribers_.emplace_back(next_, std::move(subscriber));
    // Ids count up from 1 and are not handed out again on removal, so an old id cannot remove a
    // later subscriber.
    return next_++;
}

void CustomButtonEvent::PressEvent::Remove(Subscription subscription) {
    const std::lock_guard lock(mutex_);
    std::erase_if(subscribers_,
                  [subscription](const auto& entry) { return entry.first == subscription; });
}

bool CustomButtonEvent::PressEvent::HasSubscribers() const {
    const std::lock_guard lock(mutex_);
    return !subscribers_.empty();
}

void CustomButtonEvent::PressEvent::Invoke(engine::GameObject& cell, bool pressed) const {
    std::vector<std::pair<Subscription, OnActionPress>> subscribers;
    {
        const std::lock_guard lock(mutex_);
        // Called outside the lock because std::mutex is not recursive: a subscriber that called
        // Add or Remove would lock it twice. One removed during the round may still get this call.
        subscribers = subscribers_;
    }
    for (const auto& [subscription, subscriber] : subscribers) {
        if (subscriber) subscriber(cell, pressed);
    }
}

void CustomButtonEvent::Awake() {
    engine::EventTrigger* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = &gameObject().AddComponent<engine::EventTrigger>();
    eventTrigger = trigger;
    // The entries hold a handle: the trigger may run after this component is removed.
    const engine::Ref<CustomButtonEvent> self(this);
    trigger->Add(engine::EventTrigger::Type::PointerDown, [self](const engine::PointerEventData&) {
        if (self) self->OnPointDown();
    });
    trigger->Add(engine::EventTrigger::Type::PointerUp, [self](const engine::PointerEventData&) {
        if (self) self->OnPointUp();
    });
}

void CustomButtonEvent::OnPointDown() {
    engine::Log::Info("user down:");
    BoardManager* board = BoardManager::instance.get();
    const Tile* tile = GetComponent<Tile>();
    // Done before the subscribers run, so they find this cell selected. Without a board or a tile
    // the earlier choice stands.
    if (board && tile) {
        board->current_i = tile->i;
        board->current_j = tile->j;
    }
    if (onPress.HasSubscribers()) {
        onPress.Invoke(gameObject(), true);
    } else {
        engine::Log::Info("Event null");
    }
}

void CustomButtonEvent::OnPointUp() {
    engine::Log::Info("user Up:");
    if (!onPress.HasSubscribers()) return;
    engine::Log::Info("OnPointUp");
    onPress.Invoke(gameObject(), false);
}

}  // namespace TicTac
