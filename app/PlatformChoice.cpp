#include "PlatformChoice.h"

#include <exception>

#ifdef LANARCADE_HAS_WINDOW
#include "backend/sdl/SdlPlatform.h"
#endif

namespace lanarcade {

std::unique_ptr<engine::Platform> CreatePlatform(const CommandLine& cl,
                                                 [[maybe_unused]] bool fullscreen,
                                                 std::string& error) {
    if (cl.headless) {
        engine::HeadlessOptions options;
        options.width = cl.width;
        options.height = cl.height;
        return engine::CreateHeadlessPlatform(options);
    }
#ifdef LANARCADE_HAS_WINDOW
    engine::SdlPlatformOptions options;
    options.width = cl.width;
    options.height = cl.height;
    options.fullscreen = fullscreen;
    options.offscreen = cl.offscreen;
    options.title = "LAN Arcade";
    options.audio = !cl.offscreen;
    try {
        return engine::CreateSdlPlatform(options);
    } catch (const std::exception& e) {
        error = std::string("cannot open a window: ") + e.what() +
                " (--headless plays without a window; --offscreen draws without a display)";
        return nullptr;
    }
#else
    error = "this build has no window backend; run with --headless";
    return nullptr;
#endif
}

}  // namespace lanarcade
