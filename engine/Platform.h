#pragma once
// The seam between the engine and what it runs on: a window with GL and sound, or nothing.
#include <memory>
#include <string>

namespace engine {

class AudioOutput;
class World;

/// How the frame loop spends a wait: the runner's between-frames work (a host's datagrams as
/// they arrive).
class FrameWait {
  public:
    virtual ~FrameWait() = default;
    /// Until the given time on the platform's clock.
    virtual void Until(double platformSeconds) = 0;
    /// Before a call that blocks on its own (a swap that waits for the display): the work
    /// hands back what it watches, so nothing waits for the call. The next Until takes it again.
    virtual void Suspend() = 0;
};

class Platform {
  public:
    virtual ~Platform() = default;
    /// Feeds input events into the world's input; a closed window asks the world to quit.
    virtual void PollEvents(World& world) = 0;
    /// Draws the world's current frame.
    virtual void Render(World& world) = 0;
    /// Writes the last drawn frame as a PNG; false with a reason when it cannot.
    virtual bool SaveScreenshot(World& world, const std::string& path, std::string& error) = 0;
    virtual AudioOutput& Audio() = 0;
    /// Monotonic real seconds.
    virtual double Now() = 0;
    /// Waits until the next frame is due (vsync, or the pacing when there is no display), spending
    /// the time in `wait`.
    virtual void WaitForNextFrame(double frameStartSeconds, FrameWait& wait) = 0;
    virtual bool headless() const = 0;
    /// The user closed the window (rather than a game asking to quit); never without one.
    virtual bool windowClosed() const = 0;
    /// Fills the display with the window, or gives it back its own size; without a window on
    /// a display (headless, offscreen) there is nothing to change.
    virtual void SetFullscreen(bool fullscreen) = 0;
};

struct HeadlessOptions {
    /// Frames per second the headless loop is paced to, in real time.
    int framesPerSecond = 60;
    int width = 1280;
    int height = 720;
};

/// No window, no GL, no sound device: sounds are counted, screenshots are refused.
std::unique_ptr<Platform> CreateHeadlessPlatform(const HeadlessOptions& options);

}  // namespace engine
