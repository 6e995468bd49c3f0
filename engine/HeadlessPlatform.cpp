#include <chrono>

#include "Application.h"
#include "Platform.h"
#include "audio/AudioOutput.h"

namespace engine {
namespace {

class HeadlessPlatform final : public Platform {
  public:
    // A rate of zero or less falls back to 60; at 50 a frame lasts 0.02 s.
    explicit HeadlessPlatform(const HeadlessOptions& options)
        : frameSeconds_(1.0 / (options.framesPerSecond > 0 ? options.framesPerSecond : 60)),
          start_(std::chrono::steady_clock::now()) {
        Screen::SetSize(options.width, options.height);
    }

    void PollEvents(World&) override {}
    void Render(World&) override {}
    bool SaveScreenshot(World&, const std::string& path, std::string& error) override {
        error = "cannot write " + path + ": this build runs without a renderer";
        return false;
    }
    AudioOutput& Audio() override { return audio_; }
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void WaitForNextFrame(double frameStartSeconds, FrameWait& wait) override {
        wait.Until(frameStartSeconds + frameSeconds_);
    }
    bool headless() const override { return true; }
    bool windowClosed() const override { return false; }
    void SetFullscreen(bool) override {}

  private:
    double frameSeconds_;
    std::chrono::steady_clock::time_point start_;
    HeadlessAudioOutput audio_;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(const HeadlessOptions& options) {
    return std::make_unique<HeadlessPlatform>(options);
}

}  // namespace engine
