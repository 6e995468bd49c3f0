#pragma once
// This run's tally of finished games against one opponent, as the lobby shows it:
// "You 2 – 1 Opponent, 1 draw". A game against another opponent starts a fresh tally.
#include <string>
#include <string_view>

namespace TicTac {

enum class GameOutcome { Won, Lost, Draw };

class SessionScore {
  public:
    /// Counts one finished game against `opponent` (the opponent's player id).
    void Record(std::string_view opponent, GameOutcome outcome);

    int wins() const { return wins_; }
    int losses() const { return losses_; }
    int draws() const { return draws_; }
    const std::string& opponent() const { return opponent_; }
    bool empty() const { return wins_ + losses_ + draws_ == 0; }

    /// "You {wins} – {losses} Opponent", then ", {n} draw(s)" when there are draws; empty
    /// before the first game.
    std::string Text() const;

  private:
    std::string opponent_;
    int wins_ = 0;
    int losses_ = 0;
    int draws_ = 0;
};

}  // namespace TicTac
