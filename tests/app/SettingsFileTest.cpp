// The settings file: where it lives, a round trip, and what a missing, corrupt or unwritable
// one gives (the defaults for what is bad, one log line, never a failure).
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TempConfigHome.h"
#include "log/Log.h"
#include "settings/SettingsFile.h"

namespace lanarcade {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Settings EveryValueChanged() {
    Settings s;
    s.playerName = "Zoë the Great";
    s.masterVolume = 35;
    s.soundEffects = false;
    s.fullscreen = true;
    s.networkInterface = "wlan0";
    s.serverAddress = "192.168.1.20";
    return s;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    testsupport::TempConfigHome home;
    const std::string path = SettingsFilePath();
    LogCapture log;
};

TEST_F(SettingsFileTest, ThePathFollowsXdgConfigHomeThenHome) {
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/cfg", "/home/robin", "/cfg/lanarcade/settings.ini"},
        {nullptr, "/home/robin", "/home/robin/.config/lanarcade/settings.ini"},
        {"", "/home/robin", "/home/robin/.config/lanarcade/settings.ini"},
        {"relative/cfg", "/home/robin", "/home/robin/.config/lanarcade/settings.ini"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(SettingsFilePath(), c.expected);
    }
    setenv("HOME", homeBefore.c_str(), 1);
}

TEST_F(SettingsFileTest, WhatIsSavedIsReadBackWithTheFolderMadeAndNoTemporaryLeft) {
    EXPECT_EQ(path, (home.root() / "config/lanarcade/settings.ini").string());
    std::string error;
    ASSERT_TRUE(SaveSettings(EveryValueChanged(), path, error)) << error;
    EXPECT_EQ(LoadSettings(path), EveryValueChanged());
    // A second save replaces the first.
    Settings quieter = EveryValueChanged();
    quieter.masterVolume = 0;
    ASSERT_TRUE(SaveSettings(quieter, path, error)) << error;
    EXPECT_EQ(LoadSettings(path), quieter);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "settings.ini");
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_NE(ReadFile(path).find("[lanarcade]\n"), std::string::npos);
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndOneLine) {
    EXPECT_EQ(LoadSettings(path), Settings{});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "settings: no file at " + path + " yet; the defaults stand");
    EXPECT_FALSE(fs::exists(path)) << "reading writes nothing";

    log.Clear();
    EXPECT_EQ(LoadSettings(""), Settings{});
    EXPECT_EQ(log.CountContaining("settings last for this run only"), 1);
}

TEST_F(SettingsFileTest, ACorruptFileKeepsItsGoodValuesAndSaysWhatWasBadInOneLine) {
    WriteFile(path,
              "# hand-edited\r\n"
              "[lanarcade]\r\n"
              "player_name =   Robin  \r\n"
              "master_volume = loud\n"
              "sound_effects = false\n"
              "fullscreen = maybe\n"
              "network_interface = eth0 and more\n"
              "server_address = 192.168.1\n"
              "just some words\n"
              "\x01\x02\xff\xfe\n"
              "= no key\n"
              "colour = green\n"  // unknown keys are no problem
              "[other]\n"
              "master_volume = 5\n");
    Settings expected;
    expected.playerName = "Robin";
    expected.soundEffects = false;
    EXPECT_EQ(LoadSettings(path), expected);

    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_NE(line.find("line 4 master_volume: \"loud\" is not a whole number"), std::string::npos)
        << line;
    EXPECT_NE(line.find("and 3 more"), std::string::npos) << line;
    EXPECT_EQ(ParseSettings(ReadFile(path)).problems.size(), 7u);
}

// Each line alone: a value that passes its check is kept (as the file then reads), one that
// does not keeps the default and is one problem.
TEST_F(SettingsFileTest, EachValueIsCheckedOnItsOwn) {
    struct Case {
        const char* line;
        const char* reads;  // the key's line as the file is written again
        bool problem;
    };
    const Case cases[] = {
        {"master_volume = 42", "master_volume = 42", false},
        {"master_volume = 150", "master_volume = 100", false},
        {"master_volume = -5", "master_volume = 0", false},
        {"master_volume = 4.5", "master_volume = 100", true},
        {"master_volume =", "master_volume = 100", true},
        {"master_volume = 99999999999999999999", "master_volume = 100", true},
        {"sound_effects = FALSE", "sound_effects = false", false},
        {"sound_effects = 0", "sound_effects = true", true},
        {"fullscreen = True", "fullscreen = true", false},
        {"fullscreen = yes", "fullscreen = false", true},
        {"player_name = ", "player_name = \n", false},
        {"player_name = A very long name for a player", "player_name = A very long name for\n",
         false},
        {"player_name = Zoë Zoë Zoë Zoë Zoë Zoë", "player_name = Zoë Zoë Zoë Zoë Zoë\n", false},
        {"player_name = Ro\tbin", "player_name = \n", true},
        {"player_name = Ro\xC2\x85"
         "bin",
         "player_name = \n", true},
        {"network_interface = wlp2s0", "network_interface = wlp2s0", false},
        {"network_interface = 10.1.2.3", "network_interface = 10.1.2.3", false},
        {"network_interface = eth/0", "network_interface = \n", true},
        {"network_interface = averyveryverylongname", "network_interface = \n", true},
        {"server_address = 10.0.0.5", "server_address = 10.0.0.5", false},
        {"server_address = 256.1.1.1", "server_address = \n", true},
        {"server_address = host.lan", "server_address = \n", true},
        {"[lanarcade", "master_volume = 100", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedSettings parsed = ParseSettings(std::string("[lanarcade]\n") + c.line + "\n");
        EXPECT_NE(FormatSettings(parsed.settings).find(c.reads), std::string::npos)
            << FormatSettings(parsed.settings);
        EXPECT_EQ(parsed.problems.size(), c.problem ? 1u : 0u);
    }
}

TEST_F(SettingsFileTest, AnUnreadableFileGivesTheDefaultsAndOneLine) {
    fs::create_directories(path);  // a folder where the file should be
    EXPECT_EQ(LoadSettings(path), Settings{});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("cannot read " + path), std::string::npos)
        << log.Lines()[0].text;
}

TEST_F(SettingsFileTest, AFolderThatCannotBeMadeFailsTheSaveWithWhy) {
    // A regular file where a folder of the path should be: no permissions needed.
    WriteFile(home.root() / "plain-file", "not a folder");
    home.Point(home.root() / "plain-file" / "config");
    const std::string blocked = SettingsFilePath();
    std::string error;
    EXPECT_FALSE(SaveSettings(EveryValueChanged(), blocked, error));
    EXPECT_NE(error.find("cannot make the folder " +
                         (home.root() / "plain-file/config/lanarcade").string()),
              std::string::npos)
        << error;
    EXPECT_EQ(LoadSettings(blocked), Settings{});
}

}  // namespace
}  // namespace lanarcade
