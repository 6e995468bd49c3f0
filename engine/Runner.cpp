#include "Runner.h"

#include "BetweenFramesWait.h"
#include "Platform.h"
#include "QuitSignals.h"
#include "World.h"
#include "log/Log.h"

namespace engine {

long long Runner::Run() {
    running_ = true;
    world_.SetAudio(&platform_.Audio());
    long long frames = 0;
    double last = platform_.Now();
    // One for the run: its lists keep their storage from frame to frame.
    BetweenFramesWait wait(world_, platform_, [this] { return running_; });
    wait.interval = betweenFramesInterval;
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
        platform_.WaitForNextFrame(start, wait);
        wait.Suspend();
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
