#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"
#include "gl/FrameStats.h"

namespace engine {

struct SdlPlatformOptions {
    std::string title = "LAN Arcade";
    int width = 1280;
    int height = 720;
    // No display: SDL's offscreen driver with a real GL context (screenshots, checks, bots).
    bool offscreen = false;
    bool fullscreen = false;
    bool vsync = true;
    // Frames are paced to this rate when vsync does not pace them (offscreen, or a driver
    // without vsync); 0 paces to the display's refresh rate, below 0 runs unpaced.
    int framesPerSecond = 0;
    // Samples per pixel for smooth edges; below 0 means 4 in a window and none offscreen
    // (where frames are for checks and should not cost more than they must).
    int samples = -1;
    // Open the default sound device (offscreen runs usually do without).
    bool audio = true;
    float masterVolume = 1.0f;
    bool mouseDragsAsTouches = true;
};

class SdlAudioOutput;

// The windowed platform: an SDL window with OpenGL drawing, SDL sound and SDL input.
class SdlPlatform : public Platform {
  public:
    // Throws std::runtime_error when no window or GL context can be made.
    explicit SdlPlatform(const SdlPlatformOptions& options);
    ~SdlPlatform() override;

    void PollEvents(World& world) override;
    void Render(World& world) override;
    bool SaveScreenshot(World& world, const std::string& path, std::string& error) override;
    AudioOutput& Audio() override;
    double Now() override;
    void WaitForNextFrame(double frameStartSeconds, FrameWait& wait) override;
    bool headless() const override;
    bool windowClosed() const override;
    void SetFullscreen(bool fullscreen) override;

    void SetMasterVolume(float volume);
    float masterVolume() const;
    void ToggleFullscreen();
    // Draw calls and sizes of the last frame drawn.
    const gl::FrameStats& lastFrameStats() const;
    // Waits until the GPU has finished the frames drawn so far (for timing them).
    void FinishFrame();
    // The last drawn frame as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadFramePixels() const;
    // Size of the drawn frame in pixels.
    int frameWidth() const;
    int frameHeight() const;

  private:
    // How long before the next refresh the frame loop stops waiting and swaps.
    static constexpr double kSwapMarginSeconds = 0.002;
    void SwapNow();

    struct State;
    std::unique_ptr<State> state_;
};

// The factory the app calls when it runs with a window (or offscreen with GL).
std::unique_ptr<Platform> CreateSdlPlatform(const SdlPlatformOptions& options);

}  // namespace engine
