#pragma once
// The main loop: poll the platform, run one world frame, render, wait for the next frame.
#include <functional>

namespace engine {

class Platform;
class World;

class Runner {
  public:
    Runner(World& world, Platform& platform) : world_(world), platform_(platform) {}

    /// Called at the end of a frame in which the world was asked to quit (Application::Quit);
    /// decides what quitting means (leave the game, or stop). Without one, the runner stops.
    std::function<void()> onQuit;

    /// Runs frames until Stop; returns the number of frames run.
    long long Run();
    void Stop() { running_ = false; }
    bool running() const { return running_; }

  private:
    World& world_;
    Platform& platform_;
    bool running_ = false;
};

}  // namespace engine
