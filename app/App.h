#pragma once
// Runs the program: picks the platform, builds the first scene, follows a scenario if given,
// and decides what quitting means (inside a game opened from the launcher: back to it).
#include "CommandLine.h"

namespace lanarcade {

/// Returns the process exit status.
int RunApp(const CommandLine& commandLine);

}  // namespace lanarcade
