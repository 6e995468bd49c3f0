#include "tictac/CustomButtonEvent.h"

#include "log/Log.h"
#include "tictac/BoardManager.h"
#include "tictac/Tile.h"

namespace TicTac {

void CustomButtonEvent::Awake() {
    // The entries hold a handle: the trigger may run after this component is removed.
    const engine::Ref<CustomButtonEvent> self(this);
    eventTrigger = engine::AddPressEntries(
        gameObject(),
        [self] {
            if (self) self->OnPointDown();
        },
        [self] {
            if (self) self->OnPointUp();
        });
}

void CustomButtonEvent::OnPointDown() {
    engine::Log::Info("user down:");
    BoardManager* board = BoardManager::instance.get();
    const Tile* tile = GetComponent<Tile>();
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
