#include "tictac/CustomButtonEvent.h"

#include "tictac/BoardManager.h"
#include "tictac/Tile.h"

namespace TicTac {

void CustomButtonEvent::Pressed() {
    BoardManager* board = BoardManager::instance.get();
    const Tile* tile = GetComponent<Tile>();
    if (board && tile) {
        board->current_i = tile->i;
        board->current_j = tile->j;
    }
}

}  // namespace TicTac
