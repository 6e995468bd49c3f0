#include "LiveSettings.h"

#include <utility>

#include "Platform.h"
#include "PlayerProfile.h"
#include "SettingsFile.h"
#include "audio/AudioOutput.h"
#include "log/Log.h"

namespace lanarcade {
namespace {

// Main thread only, like the scenes that read it.
LiveSettings* installed = nullptr;

}  // namespace

NetworkSettings EffectiveNetwork(const Settings& saved, const NetworkSettings& overrides) {
    NetworkSettings network;
    network.interfaceSelector =
        overrides.interfaceSelector.empty() ? saved.networkInterface : overrides.interfaceSelector;
    network.serverAddress =
        overrides.serverAddress.empty() ? saved.serverAddress : overrides.serverAddress;
    return network;
}

LiveSettings::LiveSettings(std::string path, Settings saved, SettingsOverrides overrides)
    : path_(std::move(path)), saved_(std::move(saved)), overrides_(std::move(overrides)) {}

LiveSettings LiveSettings::Load(std::string path, SettingsOverrides overrides) {
    Settings saved = LoadSettings(path);
    return LiveSettings(std::move(path), std::move(saved), std::move(overrides));
}

void LiveSettings::ApplyToProcess() const {
    NetworkSettings::SetProcessDefault(network());
    engine::PlayerProfile::SetName(saved_.playerName);
}

void LiveSettings::ApplySound() const {
    if (!platform_) return;
    engine::AudioOutput& audio = platform_->Audio();
    audio.SetMasterVolume(static_cast<float>(saved_.masterVolume) / Settings::kMaxVolume);
    audio.SetEffectsOn(saved_.soundEffects);
}

void LiveSettings::Change(const Settings& next) {
    if (next == saved_) return;
    // The player's own choice wins over --fullscreen from here on.
    const bool fullscreenChanged = next.fullscreen != saved_.fullscreen;
    saved_ = next;
    ApplyToProcess();
    ApplySound();
    if (fullscreenChanged && platform_) platform_->SetFullscreen(saved_.fullscreen);
    Save();
}

void LiveSettings::Save() {
    if (path_.empty()) return;  // said once, when the settings were read
    std::string error;
    if (SaveSettings(saved_, path_, error)) {
        saveFailing_ = false;
        return;
    }
    if (!saveFailing_)
        engine::Log::Error("settings: " + error + "; the settings last for this run only");
    saveFailing_ = true;
}

LiveSettings* LiveSettings::Installed() {
    return installed;
}

LiveSettings::Installation::Installation(LiveSettings& settings, engine::Platform* platform)
    : settings_(settings), previous_(installed), previousPlatform_(settings.platform_) {
    installed = &settings;
    if (platform) {
        settings.platform_ = platform;
        settings.ApplySound();
    }
}

LiveSettings::Installation::~Installation() {
    settings_.platform_ = previousPlatform_;
    installed = previous_;
}

}  // namespace lanarcade
