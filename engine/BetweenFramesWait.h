#pragma once
// How the frame loop spends its wait for the next frame: the world's between-frames work (a
// host's server reading its socket), a turn each time what it watches is ready.
//
// Wake-ups are what a waiting host pays for, so they are batched: while data is waiting after a
// turn, the next turn follows at once (no wake-up); a host whose arrivals come more often than
// once per interval sleeps out the rest of the interval after catching up and takes what came
// meanwhile in one turn; a quieter host is woken by each arrival, at once.
#include <chrono>
#include <functional>
#include <vector>

#include <poll.h>

#include "BetweenFrames.h"
#include "Platform.h"

namespace engine {

class World;

class BetweenFramesWait final : public FrameWait {
  public:
    using Clock = std::chrono::steady_clock;

    /// `keepWaiting` is asked after each turn (the work may stop the loop).
    BetweenFramesWait(World& world, Platform& platform, std::function<bool()> keepWaiting);
    ~BetweenFramesWait() override { Suspend(); }
    BetweenFramesWait(const BetweenFramesWait&) = delete;
    BetweenFramesWait& operator=(const BetweenFramesWait&) = delete;

    void Until(double platformSeconds) override;
    void Suspend() override;

    /// The least time between two wake-ups of a busy host.
    std::chrono::microseconds interval{750};

  private:
    void Begin();
    void Turn();
    /// Whether what the work watches is ready now, without waiting.
    bool ReadyNow();
    /// ppoll over what the work watches.
    int PollWatched(const timespec& timeout);
    /// Waits until what the work watches is ready; false when the deadline came first.
    bool WaitForReady(Clock::time_point deadline);
    void NoteWake(Clock::time_point when);
    /// Arrivals come more often than once per interval.
    bool Streaming() const;

    World& world_;
    Platform& platform_;
    std::function<bool()> keepWaiting_;
    BetweenFramesStep step_;
    std::vector<pollfd> polled_;
    bool begun_ = false;
    Clock::time_point lastWake_{};
    // Events handled lately, fading with a time constant of ten intervals.
    double recentEvents_ = 0.0;
    Clock::time_point recentAt_{};
};

}  // namespace engine
