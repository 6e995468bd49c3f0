#pragma once
// Work that runs on the main thread while the frame loop waits for its next frame: a host's
// server takes its socket over from its listener thread for the wait, and handles each
// datagram as it arrives instead of a frame later.
#include <cstddef>
#include <vector>

namespace engine {

struct BetweenFramesStep {
    enum class Phase {
        Begin,  // the wait begins: take over what to watch
        Turn,   // something watched is ready, or the wait just began: do the work
        End,    // the wait ends (the next frame, or a blocking swap, comes): hand it back
    };
    Phase phase = Phase::Turn;
    /// Turn: set by work that ran out of its time and wants another turn at once.
    bool workLeft = false;
    /// Turn: what the work took in (datagrams), added up over every hook.
    std::size_t handled = 0;
    /// Turn: the descriptors whose readiness calls the next turn.
    std::vector<int> watch;
};

}  // namespace engine
