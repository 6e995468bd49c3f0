#include "tictac/LastGameView.h"

#include <array>

#include "tictac/BoardManager.h"
#include "tictac/TicTacPictures.h"

namespace TicTac {
namespace {

constexpr std::size_t kCells = BoardManager::kSize * BoardManager::kSize;

const char* CaptionOf(LastGameView::Ending ending) {
    switch (ending) {
        case LastGameView::Ending::Won:
            return "Last game: you won";
        case LastGameView::Ending::Lost:
            return "Last game: you lost";
        case LastGameView::Ending::Draw:
            return "Last game: a draw";
        case LastGameView::Ending::OpponentLeft:
            return "Last game: the other player left";
    }
    return "";
}

// BoardManager::MarksText spells a cell 'o', 'x' or '.'.
char MarkOf(char cell) {
    return cell == 'o' ? 'O' : cell == 'x' ? 'X' : '-';
}

std::array<int, BoardManager::kSize> CellsOf(int line) {
    std::array<int, BoardManager::kSize> cells{};
    const auto& rowsAndColumns = BoardManager::kLines[static_cast<std::size_t>(line)];
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k] = BoardManager::kSize * rowsAndColumns[k][0] + rowsAndColumns[k][1];
    return cells;
}

// The centre of a cell of the small board, in fractions of the board's side.
engine::Vec2 CentreOf(int cell) {
    const float step = LastGameView::kCellSize + LastGameView::kCellGap;
    const auto centre = [&](int index) {
        return (static_cast<float>(index) * step + LastGameView::kCellSize / 2) /
               LastGameView::kBoardSize;
    };
    return {centre(cell % BoardManager::kSize), centre(cell / BoardManager::kSize)};
}

}  // namespace

void LastGameView::Awake() {
    const engine::Ref<LastGameView> self(this);
    auto publish = [&](std::string_view name, auto getter) {
        probes_.push_back(engine::Probe::Publish(name, [self, getter] {
            const LastGameView* view = self.get();
            return view ? getter(*view) : std::string();
        }));
    };
    publish("tictac.lastBoard", [](const LastGameView& v) { return v.boardText(); });
    publish("tictac.lastWinLine", [](const LastGameView& v) { return v.lineText(); });
    publish("tictac.sessionScore", [](const LastGameView& v) { return v.score_.Text(); });
    ShowLine();
}

void LastGameView::Show(std::string_view marks, int winLine, Ending ending,
                        std::string_view opponent) {
    board_.assign(kCells, '-');
    for (std::size_t k = 0; k < kCells && k < marks.size(); ++k) board_[k] = MarkOf(marks[k]);
    winLine_ = winLine >= 0 && winLine < BoardManager::kLineCount ? winLine : -1;

    for (std::size_t k = 0; k < kCells && k < cells.size(); ++k) {
        engine::Text* cell = cells[k].get();
        if (!cell) continue;
        const char mark = board_[k];
        cell->text = mark == '-' ? std::string() : std::string(1, mark);
        cell->color = mark == 'O' ? Pictures::kSquareMark : Pictures::kXMark;
    }
    ShowLine();

    if (ending == Ending::Won) score_.Record(opponent, GameOutcome::Won);
    if (ending == Ending::Lost) score_.Record(opponent, GameOutcome::Lost);
    if (ending == Ending::Draw) score_.Record(opponent, GameOutcome::Draw);
    if (engine::Text* text = caption.get()) text->text = CaptionOf(ending);
    if (engine::Text* text = score.get()) text->text = score_.Text();
}

std::string LastGameView::lineText() const {
    if (winLine_ < 0) return {};
    std::string text;
    for (const int cell : CellsOf(winLine_)) {
        if (!text.empty()) text += ',';
        text += std::to_string(cell);
    }
    return text;
}

void LastGameView::ShowLine() {
    engine::GameObject* bar = line.get();
    if (!bar) return;
    bar->SetActive(winLine_ >= 0);
    if (winLine_ < 0) return;
    const std::array<int, BoardManager::kSize> ends = CellsOf(winLine_);
    if (auto* image = bar->GetComponent<engine::Image>())
        image->picture = Pictures::WinLine(CentreOf(ends.front()), CentreOf(ends.back()));
}

}  // namespace TicTac
