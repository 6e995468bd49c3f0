#pragma once
// The lobby's account of the last game: its final board, small, with a bar across the winning
// line, a caption that says how it ended, and this run's score against the opponent. Publishes
// "tictac.lastBoard" (nine of 'X', 'O', '-'), "tictac.lastWinLine" ("0,1,2", or empty without a
// line) and "tictac.sessionScore" (the score's text) for scenarios.
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "automation/Probe.h"
#include "tictac/SessionScore.h"
#include "ui/Widgets.h"

namespace TicTac {

class LastGameView : public engine::Component {
  public:
    enum class Ending { Won, Lost, Draw, OpponentLeft };

    /// The small board's geometry in reference pixels: three cells and two gaps a side.
    static constexpr float kCellSize = 64.0f;
    static constexpr float kCellGap = 12.0f;
    static constexpr float kBoardSize = 3 * kCellSize + 2 * kCellGap;

    // Set by the scene before Awake.
    /// The nine cells in row order; each one's text is its mark.
    std::vector<engine::Ref<engine::Text>> cells;
    /// The image over the board that shows the winning line.
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Text> score;

    void Awake() override;

    /// A game ended with `marks` on the board (BoardManager::MarksText) and `winLine` complete
    /// (an index of BoardManager::kLines, -1 for none). Won, lost and drawn games count in the
    /// score against `opponent`; a game the opponent left does not.
    void Show(std::string_view marks, int winLine, Ending ending, std::string_view opponent);

    /// The last board as nine of 'X', 'O' and '-'; empty before the first game.
    const std::string& boardText() const { return board_; }
    /// The cells of the winning line, "0,4,8"; empty without one.
    std::string lineText() const;
    const SessionScore& sessionScore() const { return score_; }

  private:
    void ShowLine();

    std::string board_;
    int winLine_ = -1;
    SessionScore score_;
    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace TicTac
