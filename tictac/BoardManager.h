#pragma once
// The board of one device: nine cells, each a Tile with its image. Places the local player's
// mark when a cell is pressed and the opponent's when the network manager asks, decides on
// the mover's device whether the move ended the game, and clears the board at every end with
// the dialog, the sound and the player type that fit the outcome.
#include <array>
#include <memory>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "automation/Probe.h"
#include "tictac/Tile.h"

namespace engine {
class Picture;
}

namespace TicTac {

class BoardManager : public engine::Component {
  public:
    static constexpr int kSize = 3;
    static constexpr int kLineCount = 8;
    /// The eight lines in the order they are tested: columns 0 to 2, rows 0 to 2, the diagonal
    /// from (0,0), the diagonal from (2,0). Each cell is {row, column}.
    static const std::array<std::array<std::array<int, 2>, kSize>, kLineCount> kLines;

    static engine::Ref<BoardManager> instance;

    /// The nine cells in row order: index 3 * i + j holds row i, column j.
    std::vector<engine::Ref<engine::GameObject>> tiles;
    /// The pictures of an empty cell, an X and an O.
    std::shared_ptr<const engine::Picture> spriteEmptyTilePref;
    std::shared_ptr<const engine::Picture> spriteXTilePref;
    std::shared_ptr<const engine::Picture> spriteSquareTilePref;
    /// Row and column of the cell being played.
    int current_i = 0;
    int current_j = 0;
    /// Scratch count of the full-board test, 0 between tests.
    int fullcells = 0;
    /// Filled from `tiles` by LoadBoard.
    std::array<std::array<engine::Ref<engine::GameObject>, kSize>, kSize> board;

    void Awake() override;

    /// board[r][c] = tiles[3 * r + c] for all nine cells.
    void LoadBoard();
    /// A cell was pressed (its pointer-down has set current_i and current_j).
    void ProcessMove();
    /// Place an O or an X at (current_i, current_j); on this player's turn the move is sent
    /// and tested for the end of the game.
    void SpawnSquare();
    void SpawnX();
    /// The other player won.
    void ResetGameForLoserPlayer();
    /// The other player filled the board without a line.
    void ResetGameForDrawPlayer();
    /// The other player left the game.
    void ResetGameForWOPlayer();
    /// This player's move completed a line.
    void ResetGame();
    /// This player's move filled the board without a line.
    void ResetGameForDraw();
    void ClearBoard();
    /// Whether every cell shows a mark.
    bool VerifyTie();

    /// The first line, in test order, whose three cells show `mark`; -1 when none does.
    int CompletedLine(Tile::TileType mark) const;
    /// The line a game on this board ended with: the first complete line of O's, else of X's;
    /// -1 when none is complete.
    int WinningLine() const;
    /// The tile at a cell of the loaded board, or null.
    Tile* TileAt(int row, int column) const;
    /// The marks in row order: 'o', 'x' or '.' per cell.
    std::string MarksText() const;

  private:
    void PlaceMark(Tile::TileType mark, const std::shared_ptr<const engine::Picture>& picture);
    void ShowCell(Tile& tile, Tile::TileType mark,
                  const std::shared_ptr<const engine::Picture>& picture) const;

    engine::ProbeHandle boardProbe_;
};

}  // namespace TicTac
