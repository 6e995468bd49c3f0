#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdl/SdlPlatform.h"

namespace engine::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A drawn frame's pixels, read back from the GPU.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// Opens an offscreen GL platform for one test, or skips the test where none can be made
// (no GL driver, no EGL).
class OffscreenTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override { Open(0); }

    void Open(int samples, int width = kWidth, int height = kHeight) {
        SdlPlatformOptions options;
        options.samples = samples;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        options.audio = false;
        options.framesPerSecond = -1;
        try {
            platform_ = std::make_unique<SdlPlatform>(options);
        } catch (const std::exception& failure) {
            GTEST_SKIP() << "no offscreen OpenGL context can be made here: " << failure.what();
        }
    }

    FramePixels Draw(World& world) {
        platform_->Render(world);
        return {platform_->frameWidth(), platform_->frameHeight(), platform_->ReadFramePixels()};
    }

    std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace engine::testing
