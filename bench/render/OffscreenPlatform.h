#pragma once
// The offscreen 1280x720 GL platform the drawing benchmarks measure with: no sound, no vsync,
// frames unpaced. Null, after a line saying the benchmark is skipped, where the machine has
// no offscreen GL context.
#include <cstdio>
#include <exception>
#include <memory>

#include "sdl/SdlPlatform.h"

namespace renderbench {

inline std::unique_ptr<engine::SdlPlatform> MakeOffscreenPlatform(const char* benchmark) {
    engine::SdlPlatformOptions options;
    options.offscreen = true;
    options.width = 1280;
    options.height = 720;
    options.audio = false;
    options.vsync = false;
    options.framesPerSecond = -1;
    try {
        return std::make_unique<engine::SdlPlatform>(options);
    } catch (const std::exception& failure) {
        std::printf("%s: skipped, no offscreen OpenGL context: %s\n", benchmark, failure.what());
        return nullptr;
    }
}

}  // namespace renderbench
