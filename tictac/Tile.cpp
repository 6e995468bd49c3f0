/*
 * Converts a cell's mark to and from text through two separate mappings, so a new mark needs a
 * branch in both.
 */
#include "tictac/Tile.h"

namespace TicTac {

std::string Tile::GetTileType() const {
    switch (tileType) {
        case TileType::SQUARE:
            return "square";
        case TileType::X:
            return "x";
        case TileType::NONE:
            return "none";
    }
    return {};
}

void Tile::SetTileType(std::string_view type) {
    // The match is exact and case-sensitive: "X" changes nothing.
    if (type == "square") {
        tileType = TileType::SQUARE;
    } else if (type == "x") {
        tileType = TileType::X;
    } else if (type == "none") {
        tileType = TileType::NONE;
    }
}

}  // namespace TicTac
