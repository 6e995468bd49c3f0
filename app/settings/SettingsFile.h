#pragma once
// The settings file: a small ini with one [lanarcade] section of "key = value" lines, read at
// start and written whenever the player changes a setting.
//
//     [lanarcade]
//     player_name = Robin
//     master_volume = 80
//     sound_effects = true
//     fullscreen = false
//     network_interface = wlan0
//     server_address =
//
// Reading never fails: what is missing or bad keeps its default, and one log line says so.
#include <string>
#include <string_view>
#include <vector>

#include "Settings.h"

namespace lanarcade {

/// $XDG_CONFIG_HOME/lanarcade/settings.ini, else $HOME/.config/lanarcade/settings.ini; empty
/// when the environment names neither folder.
std::string SettingsFilePath();

struct ParsedSettings {
    Settings settings;
    /// One text per bad line or value, in file order; what each names kept its default.
    std::vector<std::string> problems;
};

/// Reads a file's text. Unknown keys and other sections are ignored; lines before any section
/// count as the arcade's own.
ParsedSettings ParseSettings(std::string_view text);
/// The file's text for these settings, every key written.
std::string FormatSettings(const Settings& settings);

/// The settings in the file at `path`; an empty path, a missing, unreadable or partly bad file
/// give the defaults for what they lack, with one log line.
Settings LoadSettings(const std::string& path);

/// Writes the file through a temporary one beside it and a rename, so that a reader (or a
/// crash) never sees half a file; makes the folder. False with `error` saying what failed.
bool SaveSettings(const Settings& settings, const std::string& path, std::string& error);

}  // namespace lanarcade
