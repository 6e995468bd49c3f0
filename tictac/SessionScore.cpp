#include "tictac/SessionScore.h"

namespace TicTac {

void SessionScore::Record(std::string_view opponent, GameOutcome outcome) {
    if (empty() || opponent != opponent_) {
        opponent_ = opponent;
        wins_ = losses_ = draws_ = 0;
    }
    switch (outcome) {
        case GameOutcome::Won:
            ++wins_;
            break;
        case GameOutcome::Lost:
            ++losses_;
            break;
        case GameOutcome::Draw:
            ++draws_;
            break;
    }
}

std::string SessionScore::Text() const {
    if (empty()) return {};
    std::string text =
        "You " + std::to_string(wins_) + " \u2013 " + std::to_string(losses_) + " Opponent";
    if (draws_ > 0) text += ", " + std::to_string(draws_) + (draws_ == 1 ? " draw" : " draws");
    return text;
}

}  // namespace TicTac
