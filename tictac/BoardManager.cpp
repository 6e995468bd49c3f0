#include "tictac/BoardManager.h"

#include <string>

#include "log/Log.h"
#include "tictac/LastGameView.h"
#include "tictac/TicTacCanvasManager.h"
#include "tictac/TicTacNetworkManager.h"
#include "ui/Widgets.h"

namespace TicTac {

engine::Ref<BoardManager> BoardManager::instance;

const std::array<std::array<std::array<int, 2>, BoardManager::kSize>, BoardManager::kLineCount>
    BoardManager::kLines{{
        {{{0, 0}, {1, 0}, {2, 0}}},  // column 0
        {{{0, 1}, {1, 1}, {2, 1}}},  // column 1
        {{{0, 2}, {1, 2}, {2, 2}}},  // column 2
        {{{0, 0}, {0, 1}, {0, 2}}},  // row 0
        {{{1, 0}, {1, 1}, {1, 2}}},  // row 1
        {{{2, 0}, {2, 1}, {2, 2}}},  // row 2
        {{{0, 0}, {1, 1}, {2, 2}}},  // diagonal
        {{{2, 0}, {1, 1}, {0, 2}}},  // other diagonal
    }};

namespace {

constexpr std::string_view kLogTag = "[BoardManager] ";

TicTacNetworkManager* Network() {
    return TicTacNetworkManager::instance.get();
}

// The end of a game on this device: the lobby's account of it (taken before the board is
// cleared), the dialog, its sound, the lobby.
void ShowOutcome(const BoardManager& board, LastGameView::Ending ending, const std::string& alert,
                 std::shared_ptr<const engine::AudioClip> TicTacCanvasManager::*sound) {
    TicTacCanvasManager* canvas = TicTacCanvasManager::instance.get();
    if (!canvas) {
        engine::Log::Info(std::string(kLogTag) + "no screen to show: " + alert);
        return;
    }
    if (LastGameView* lastGame = canvas->lastGame.get()) {
        const TicTacNetworkManager* network = Network();
        lastGame->Show(board.MarksText(), board.WinningLine(), ending,
                       network ? network->opponentId() : std::string());
    }
    canvas->ShowAlertDialog(alert);
    if (sound) canvas->PlayAudio(canvas->*sound);
    canvas->OpenScreen(0);
}

// Each ending puts this device back to X. JOIN_SUCCESS makes it the square player again, and a
// device that only receives START_GAME stays X.
void BecomeX() {
    if (TicTacNetworkManager* network = Network()) network->SetPlayerType("x");
}

}  // namespace

void BoardManager::Awake() {
    if (!instance) instance = this;
    // The probe holds a handle and tests it, so reading it after the board is gone gives empty
    // text.
    const engine::Ref<BoardManager> self(this);
    boardProbe_ = engine::Probe::Publish(
        "tictac.board", [self] { return self ? self->MarksText() : std::string(); });
}

void BoardManager::LoadBoard() {
    // Tested before anything is written, so a wrong count leaves the grid as it was.
    if (tiles.size() != static_cast<std::size_t>(kSize * kSize)) {
        engine::Log::Error(std::string(kLogTag) + "needs 9 tiles in row order, has " +
                           std::to_string(tiles.size()));
        return;
    }
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c)
            board[r][c] = tiles[static_cast<std::size_t>(kSize * r + c)];
    }
}

void BoardManager::ProcessMove() {
    TicTacNetworkManager* network = Network();
    // A press out of turn has to stop here: PlaceMark takes a false myTurn to mean the opponent's
    // move and would draw the mark.
    if (!network || !network->myTurn) return;
    if (TicTacCanvasManager* canvas = TicTacCanvasManager::instance.get())
        canvas->PlayAudio(canvas->buttonSound);
    if (network->GetPlayerType() == "square") {
        SpawnSquare();
    } else {
        SpawnX();
    }
}

void BoardManager::SpawnSquare() {
    PlaceMark(Tile::TileType::SQUARE, spriteSquareTilePref);
}

void BoardManager::SpawnX() {
    PlaceMark(Tile::TileType::X, spriteXTilePref);
}

void BoardManager::PlaceMark(Tile::TileType mark,
                             const std::shared_ptr<const engine::Picture>& picture) {
    Tile* tile = TileAt(current_i, current_j);
    if (!tile) {
        engine::Log::Error(std::string(kLogTag) + "no cell at row " + std::to_string(current_i) +
                           ", column " + std::to_string(current_j) + " (is the board loaded?)");
        return;
    }
    if (tile->tileType != Tile::TileType::NONE) return;  // an occupied cell takes no mark
    ShowCell(*tile, mark, picture);

    TicTacNetworkManager* network = Network();
    if (!network || !network->myTurn) return;  // the opponent's move, only drawn
    // Sent before the end test, because the message carries the current player type and both
    // endings below change it to X. The call also clears myTurn, so the turn is read before it.
    network->EmitUpdateBoard(current_i, current_j);

    // Every end clears the board, so a move that completes two lines ends the game once.
    if (CompletedLine(mark) >= 0) {
        ResetGame();
    } else if (VerifyTie()) {
        // Reached only when no line is complete, so a ninth mark that finishes a line is a win and
        // not a draw.
        ResetGameForDraw();
    }
}

bool BoardManager::VerifyTie() {
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const Tile* tile = TileAt(r, c);
            if (tile && tile->tileType != Tile::TileType::NONE) ++fullcells;
        }
    }
    const int count = fullcells;
    // Without this the counts would add up: 7 marks at one test and 9 at the next would give 16,
    // and the draw would be missed.
    fullcells = 0;
    return count == kSize * kSize;
}

void BoardManager::ResetGame() {
    ShowOutcome(*this, LastGameView::Ending::Won, "YOU WIN!!!", &TicTacCanvasManager::victorySound);
    BecomeX();
    if (TicTacNetworkManager* network = Network()) network->EmitGameOver();
    ClearBoard();
}

void BoardManager::ResetGameForDraw() {
    ShowOutcome(*this, LastGameView::Ending::Draw, "IT'S A DRAW!", nullptr);
    BecomeX();
    if (TicTacNetworkManager* network = Network()) network->EmitGameOver(true);
    ClearBoard();
}

void BoardManager::ResetGameForLoserPlayer() {
    ShowOutcome(*this, LastGameView::Ending::Lost, "YOU LOSE!!!", &TicTacCanvasManager::fallSound);
    ClearBoard();
    BecomeX();
}

void BoardManager::ResetGameForDrawPlayer() {
    ShowOutcome(*this, LastGameView::Ending::Draw, "IT'S A DRAW!", nullptr);
    ClearBoard();
    BecomeX();
}

void BoardManager::ResetGameForWOPlayer() {
    ShowOutcome(*this, LastGameView::Ending::OpponentLeft, "ANOTHER PLAYER GET OUT!", nullptr);
    ClearBoard();
    BecomeX();
}

// Resets the tile types as well as the pictures, since the occupied, line and full-board tests
// read the types. Cells without a tile are skipped, so it can run before LoadBoard.
void BoardManager::ClearBoard() {
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (Tile* tile = TileAt(r, c))
                ShowCell(*tile, Tile::TileType::NONE, spriteEmptyTilePref);
        }
    }
}

int BoardManager::CompletedLine(Tile::TileType mark) const {
    for (int line = 0; line < kLineCount; ++line) {
        bool complete = true;
        for (const auto& [r, c] : kLines[static_cast<std::size_t>(line)]) {
            const Tile* tile = TileAt(r, c);
            complete = complete && tile && tile->tileType == mark;
        }
        if (complete) return line;
    }
    return -1;
}

int BoardManager::WinningLine() const {
    const int square = CompletedLine(Tile::TileType::SQUARE);
    return square >= 0 ? square : CompletedLine(Tile::TileType::X);
}

Tile* BoardManager::TileAt(int row, int column) const {
    // Checked before the casts below, which would turn -1 into a huge index.
    if (row < 0 || row >= kSize || column < 0 || column >= kSize) return nullptr;
    engine::GameObject* cell =
        board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
    return cell ? cell->GetComponent<Tile>() : nullptr;
}

// Reads the tile list and not the grid, so it works before LoadBoard. A lone X in the centre gives
// "....x....".
std::string BoardManager::MarksText() const {
    std::string marks;
    marks.reserve(tiles.size());
    for (const engine::Ref<engine::GameObject>& cell : tiles) {
        const Tile* tile = cell ? cell->GetComponent<Tile>() : nullptr;
        const Tile::TileType type = tile ? tile->tileType : Tile::TileType::NONE;
        marks += type == Tile::TileType::SQUARE ? 'o' : type == Tile::TileType::X ? 'x' : '.';
    }
    return marks;
}

void BoardManager::ShowCell(Tile& tile, Tile::TileType mark,
                            const std::shared_ptr<const engine::Picture>& picture) const {
    // Set even when the cell has no image, so the game's tests do not depend on what can be drawn.
    tile.tileType = mark;
    if (engine::Image* image = tile.gameObject().GetComponent<engine::Image>())
        image->picture = picture;
}

}  // namespace TicTac
