#pragma once
// The settings the program runs with: read from the file at start, changed by the player in
// the launcher, applied at once (sound, window, network, the player's name) and saved. The
// command line and the environment win over the file for the run they start.
#include <string>

#include "NetworkSettings.h"
#include "Settings.h"

namespace engine {
class Platform;
}

namespace lanarcade {

/// What the command line and the environment set for this run.
struct SettingsOverrides {
    /// Each field that is not empty wins over the file's.
    NetworkSettings network;
    /// --fullscreen: the run starts fullscreen whatever the file says.
    bool fullscreen = false;
};

/// The network a run plays on: the overrides' fields where given, else the file's.
NetworkSettings EffectiveNetwork(const Settings& saved, const NetworkSettings& overrides);

class LiveSettings {
  public:
    /// An empty path keeps every change in memory only.
    LiveSettings(std::string path, Settings saved, SettingsOverrides overrides = {});
    /// Reads the file at `path` (see LoadSettings).
    static LiveSettings Load(std::string path, SettingsOverrides overrides = {});

    /// What the player chose (and the file holds, when it could be written).
    const Settings& saved() const { return saved_; }
    const SettingsOverrides& overrides() const { return overrides_; }
    const std::string& path() const { return path_; }
    NetworkSettings network() const { return EffectiveNetwork(saved_, overrides_.network); }
    bool startsFullscreen() const { return saved_.fullscreen || overrides_.fullscreen; }

    /// Applies what needs no platform: the network new endpoints copy, the player's name.
    void ApplyToProcess() const;

    /// The player's change (values as the checks of SettingsValues.h leave them): applied at
    /// once and saved. When the file cannot be written, one log line says why (once, until a
    /// save works again) and the change lasts for the run.
    void Change(const Settings& next);

    /// The settings of the running program; null when none are installed.
    static LiveSettings* Installed();

    /// Installs settings for as long as it lives (the program's run, a test); with a platform,
    /// its sound follows the settings at once and changes reach its window and sound.
    class Installation {
      public:
        explicit Installation(LiveSettings& settings, engine::Platform* platform = nullptr);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

      private:
        LiveSettings& settings_;
        LiveSettings* previous_;
        engine::Platform* previousPlatform_;
    };

  private:
    void ApplySound() const;
    void Save();

    std::string path_;
    Settings saved_;
    SettingsOverrides overrides_;
    engine::Platform* platform_ = nullptr;
    bool saveFailing_ = false;
};

}  // namespace lanarcade
