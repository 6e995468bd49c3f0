#include "shooter2d/RoundTally.h"

namespace Shooter2D {

std::string RoundTally::Text() const {
    return "Rounds: " + std::to_string(won_) + " won, " + std::to_string(lost_) + " lost";
}

std::string WhoShotWhom(const std::string& winner, const std::string& loser) {
    const auto named = [](const std::string& name) { return name.empty() ? "Player" : name; };
    return named(winner) + " shot " + named(loser);
}

}  // namespace Shooter2D
