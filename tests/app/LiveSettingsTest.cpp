// The settings the program runs with: the command line and the environment win over the file,
// and a change reaches the sound, the window, the network and the player's name at once, and
// the file (or, when the file cannot be written, one log line).
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App.h"
#include "CommandLine.h"
#include "Platform.h"
#include "PlayerProfile.h"
#include "TempConfigHome.h"
#include "audio/AudioClip.h"
#include "audio/AudioOutput.h"
#include "log/Log.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsFile.h"

namespace lanarcade {
namespace {

// The headless platform, remembering what it was asked to do with the window.
class RecordingPlatform final : public engine::Platform {
  public:
    void PollEvents(engine::World& world) override { inner_->PollEvents(world); }
    void Render(engine::World& world) override { inner_->Render(world); }
    bool SaveScreenshot(engine::World& world, const std::string& path,
                        std::string& error) override {
        return inner_->SaveScreenshot(world, path, error);
    }
    engine::AudioOutput& Audio() override { return inner_->Audio(); }
    double Now() override { return inner_->Now(); }
    void WaitForNextFrame(double start, engine::FrameWait& wait) override {
        inner_->WaitForNextFrame(start, wait);
    }
    bool headless() const override { return true; }
    bool windowClosed() const override { return false; }
    void SetFullscreen(bool fullscreen) override { fullscreenCalls.push_back(fullscreen); }

    std::vector<bool> fullscreenCalls;

  private:
    std::unique_ptr<engine::Platform> inner_ = engine::CreateHeadlessPlatform({});
};

// Sets environment variables for a test and puts back what was there.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentValue() { before_ ? setenv(name_, before_->c_str(), 1) : unsetenv(name_); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  private:
    const char* name_;
    std::optional<std::string> before_;
};

class LiveSettingsTest : public ::testing::Test {
  protected:
    ~LiveSettingsTest() override {
        NetworkSettings::SetProcessDefault(networkBefore_);
        engine::PlayerProfile::SetName("");
    }

    testsupport::TempConfigHome home;
    engine::LogCapture log;

  private:
    NetworkSettings networkBefore_ = NetworkSettings::ProcessDefault();
};

TEST_F(LiveSettingsTest, TheCommandLineWinsOverTheEnvironmentWhichWinsOverTheFile) {
    Settings file;
    file.networkInterface = "eth1";
    file.serverAddress = "10.0.0.1";
    struct Case {
        std::vector<std::string> args;
        const char* serverVariable;  // LANARCADE_SERVER, or null
        const char* interface;
        const char* server;
        bool fullscreen;
    };
    const Case cases[] = {
        {{}, nullptr, "eth1", "10.0.0.1", false},
        {{"--interface", "wlan0"}, nullptr, "wlan0", "10.0.0.1", false},
        {{}, "10.0.0.2", "eth1", "10.0.0.2", false},
        {{"--server", "10.0.0.3"}, "10.0.0.2", "eth1", "10.0.0.3", false},
        {{"--fullscreen"}, nullptr, "eth1", "10.0.0.1", true},
    };
    const EnvironmentValue noInterface(NetworkSettings::kInterfaceVariable, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const EnvironmentValue server(NetworkSettings::kServerVariable, c.serverVariable);
        std::string error;
        const std::optional<CommandLine> cl = ParseCommandLine(c.args, error);
        ASSERT_TRUE(cl) << error;
        const LiveSettings settings("", file, SettingsOverridesFor(*cl));
        EXPECT_EQ(settings.network().interfaceSelector, c.interface);
        EXPECT_EQ(settings.network().serverAddress, c.server);
        EXPECT_EQ(settings.startsFullscreen(), c.fullscreen);
        settings.ApplyToProcess();
        EXPECT_EQ(NetworkSettings::ProcessDefault().serverAddress, c.server);
    }
}

TEST_F(LiveSettingsTest, AChangeReachesSoundWindowNetworkAndNameAtOnceAndIsSaved) {
    Settings file;
    file.masterVolume = 40;
    std::string error;
    ASSERT_TRUE(SaveSettings(file, SettingsFilePath(), error)) << error;
    LiveSettings settings = LiveSettings::Load(SettingsFilePath());
    RecordingPlatform platform;
    const LiveSettings::Installation installed(settings, &platform);
    EXPECT_EQ(LiveSettings::Installed(), &settings);
    EXPECT_FLOAT_EQ(platform.Audio().masterVolume(), 0.4f) << "the file's volume from the start";

    Settings next = settings.saved();
    next.playerName = "Robin";
    next.masterVolume = 75;
    next.soundEffects = false;
    next.fullscreen = true;
    next.networkInterface = "wlan0";
    next.serverAddress = "192.168.1.20";
    settings.Change(next);

    EXPECT_FLOAT_EQ(platform.Audio().masterVolume(), 0.75f);
    EXPECT_FALSE(platform.Audio().effectsOn());
    EXPECT_EQ(platform.fullscreenCalls, std::vector<bool>{true});
    EXPECT_EQ(engine::PlayerProfile::name(), "Robin");
    EXPECT_EQ(NetworkSettings::ProcessDefault().interfaceSelector, "wlan0");
    EXPECT_EQ(NetworkSettings::ProcessDefault().serverAddress, "192.168.1.20");
    EXPECT_EQ(LoadSettings(SettingsFilePath()), next);

    // Sound effects off: plays are dropped and not counted; back on, they are heard again.
    const int plays = platform.Audio().playCount();
    platform.Audio().Play(engine::ClipSynth::Click(), 1.0f);
    EXPECT_EQ(platform.Audio().playCount(), plays);
    next.soundEffects = true;
    settings.Change(next);
    platform.Audio().Play(engine::ClipSynth::Click(), 1.0f);
    EXPECT_EQ(platform.Audio().playCount(), plays + 1);
    EXPECT_EQ(platform.fullscreenCalls.size(), 1u) << "only a fullscreen change reaches the window";
}

TEST_F(LiveSettingsTest, AFolderThatCannotBeWrittenLogsOnceAndTheChangesLastForTheRun) {
    { std::ofstream(home.root() / "plain-file") << "not a folder"; }
    home.Point(home.root() / "plain-file" / "config");
    LiveSettings settings = LiveSettings::Load(SettingsFilePath());
    log.Clear();

    Settings next = settings.saved();
    for (const int volume : {10, 20, 30}) {
        next.masterVolume = volume;
        settings.Change(next);
    }
    EXPECT_EQ(settings.saved().masterVolume, 30);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("cannot make the folder"), std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("last for this run only"), std::string::npos);
}

}  // namespace
}  // namespace lanarcade
