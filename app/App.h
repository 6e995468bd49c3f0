#pragma once
// Runs the program: picks the platform, builds the first scene, follows a scenario if given,
// and decides what quitting means (inside a game opened from the launcher: back to it).
#include "CommandLine.h"
#include "settings/LiveSettings.h"

namespace lanarcade {

/// What this run's command line and environment set: the command line wins over the
/// environment, and both over the settings file.
SettingsOverrides SettingsOverridesFor(const CommandLine& commandLine);

/// Runs with these settings installed for the launcher's panel; returns the exit status.
int RunApp(const CommandLine& commandLine, LiveSettings& settings);

}  // namespace lanarcade
