#pragma once
// Picks and opens the platform the command line asks for: headless, or the SDL window
// (on screen or offscreen). The only app code that knows a backend; the rest sees Platform.
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Platform.h"

namespace lanarcade {

/// The platform, or null with `error` saying why none could be opened. `fullscreen` is the
/// command line's --fullscreen or the settings' choice.
std::unique_ptr<engine::Platform> CreatePlatform(const CommandLine& commandLine, bool fullscreen,
                                                 std::string& error);

}  // namespace lanarcade
