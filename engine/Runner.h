#pragma once
// The main loop: poll the platform, run one world frame, render, wait for the next frame.
// While it waits it runs the world's between-frames work (the host's server events) each time
// another thread wakes it, on this same thread.
#include <chrono>
#include <functional>

namespace engine {

class Platform;
class QuitSignals;
class World;

class Runner {
  public:
    Runner(World& world, Platform& platform) : world_(world), platform_(platform) {}

    /// Called at the end of a frame in which the world was asked to quit (Application::Quit);
    /// decides what quitting means (leave the game, or stop). Without one, the runner stops.
    std::function<void()> onQuit;
    /// Looked at before each frame: a caught signal asks the world to quit, as a closed window
    /// does, and from then on quitSignal() names it. Optional; it must outlive Run.
    const QuitSignals* quitSignals = nullptr;

    /// The least time between two wake-ups of a busy host between frames: it handles what came
    /// meanwhile in one turn.
    std::chrono::microseconds betweenFramesInterval{750};

    /// Runs frames until Stop; returns the number of frames run.
    long long Run();
    void Stop() { running_ = false; }
    bool running() const { return running_; }
    /// The signal that asked the program to end, or 0. Quitting then ends the program, even
    /// inside a game opened from the launcher.
    int quitSignal() const { return quitSignal_; }

  private:
    void NoticeQuitSignal();

    World& world_;
    Platform& platform_;
    bool running_ = false;
    int quitSignal_ = 0;
};

}  // namespace engine
