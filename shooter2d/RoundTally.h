#pragma once
// The rounds this device won and lost in this run, as the end screen shows them.
#include <string>

namespace Shooter2D {

class RoundTally {
  public:
    void Record(bool won) { ++(won ? won_ : lost_); }
    int won() const { return won_; }
    int lost() const { return lost_; }
    /// "Rounds: 2 won, 1 lost".
    std::string Text() const;

  private:
    int won_ = 0;
    int lost_ = 0;
};

/// "Ana shot Bo"; a missing name reads as "Player", as the server records it.
std::string WhoShotWhom(const std::string& winner, const std::string& loser);

}  // namespace Shooter2D
