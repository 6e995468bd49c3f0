#pragma once
// The balls of each group pocketed in the current game. The host's game flow holds them; its
// server counts them as balls drop, reads them when the black falls and starts them from zero at
// every start and end of a game.
namespace Pool {

struct PocketedCounters {
    int pocketedSolidBalls = 0;
    int pocketedStripeBalls = 0;

    void Reset() { *this = PocketedCounters{}; }
};

}  // namespace Pool
