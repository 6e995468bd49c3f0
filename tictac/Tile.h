#pragma once
// One cell of the board: its row, its column and the mark it shows. The cell's image shows the
// same mark; BoardManager changes the two together.
#include <string>
#include <string_view>

#include "Component.h"

namespace TicTac {

class Tile : public engine::Component {
  public:
    enum class TileType { SQUARE = 0, X = 1, NONE = 2 };

    /// Every cell starts empty: it takes a mark only while it is "none".
    TileType tileType = TileType::NONE;
    int i = 0;  // row, 0 to 2
    int j = 0;  // column, 0 to 2

    /// "square", "x" or "none"; "" for any other value.
    std::string GetTileType() const;
    /// Takes "square", "x" or "none"; any other text leaves the type as it is.
    void SetTileType(std::string_view type);
};

}  // namespace TicTac
