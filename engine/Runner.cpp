#include "Runner.h"

#include <thread>

#include "Platform.h"
#include "QuitSignals.h"
#include "World.h"
#include "log/Log.h"

namespace engine {

// The frame loop's wait: between-frames work as it is woken, at most once per interval.
class Runner::Wait final : public FrameWait {
  public:
    explicit Wait(Runner& runner) : runner_(runner) {}

    void Until(double platformSeconds) override {
        using WakeClock = FrameWake::Clock;
        const double seconds = platformSeconds - runner_.platform_.Now();
        const WakeClock::time_point deadline =
            WakeClock::now() + std::chrono::duration_cast<WakeClock::duration>(
                                   std::chrono::duration<double>(seconds > 0.0 ? seconds : 0.0));
        FrameWake& wake = *runner_.world_.frameWake();
        while (true) {
            const WakeClock::time_point turn = WakeClock::now();
            const bool workLeft = runner_.world_.RunBetweenFrames();
            if (!runner_.running_ || WakeClock::now() >= deadline) return;
            // What arrives within the interval waits for one turn together.
            const WakeClock::time_point earliest = turn + runner_.betweenFramesInterval;
            if (!workLeft && !wake.WaitUntil(deadline)) return;
            if (WakeClock::now() < earliest)
                std::this_thread::sleep_until(std::min(earliest, deadline));
        }
    }

  private:
    Runner& runner_;
};

long long Runner::Run() {
    running_ = true;
    world_.SetAudio(&platform_.Audio());
    long long frames = 0;
    double last = platform_.Now();
    while (running_) {
        const double start = platform_.Now();
        platform_.PollEvents(world_);
        NoticeQuitSignal();
        world_.Frame(static_cast<float>(start - last));
        last = start;
        ++frames;
        if (world_.quitRequested()) {
            world_.ClearQuitRequest();
            if (onQuit) {
                onQuit();
            } else {
                Stop();
            }
        }
        if (!running_) break;
        platform_.Render(world_);
        Wait wait(*this);
        platform_.WaitForNextFrame(start, wait);
    }
    world_.SetAudio(nullptr);
    return frames;
}

void Runner::NoticeQuitSignal() {
    if (quitSignal_ != 0 || quitSignals == nullptr) return;
    quitSignal_ = quitSignals->received();
    if (quitSignal_ == 0) return;
    // Said here, on the main thread: the handler itself may not write.
    Log::Info("quitting on " + QuitSignals::Name(quitSignal_));
    world_.RequestQuit();
}

}  // namespace engine
