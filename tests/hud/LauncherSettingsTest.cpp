// The launcher's settings panel, driven by clicks and typing as a player would: every change
// takes effect at once and is saved, a launcher started later shows what was saved, and an
// address that is not one says so and is not saved.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "FrameLoop.h"
#include "GameCatalog.h"
#include "HUDManager.h"
#include "HudScreens.h"
#include "IPEndPoint.h"
#include "LayoutCheck.h"
#include "LocalAddress.h"
#include "Platform.h"
#include "PlayerProfile.h"
#include "TempConfigHome.h"
#include "World.h"
#include "audio/AudioOutput.h"
#include "launcher/LauncherScene.h"
#include "launcher/SettingsPanel.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsFile.h"
#include "ui/UiBuilder.h"
#include "ui/UiSystem.h"

namespace lanarcade {
namespace {

using testsupport::ClickAt;

engine::Text& TextOf(engine::World& world, const std::string& name) {
    return *world.Find(name)->GetComponent<engine::Text>();
}
std::string LabelOf(engine::World& world, const std::string& button) {
    return world.Find(button)->FindChild("Text")->GetComponent<engine::Text>()->text;
}

// Presses and releases the pointer at a fraction of the widget's width, on its middle line.
void ClickAlong(engine::World& world, const std::string& name, float fraction) {
    const engine::Rect r = world.Find(name)->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 point{r.x + r.width * fraction, r.y + r.height / 2};
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, -1, point});
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Up, -1, point});
    world.Frame(testsupport::kFrame);
}

void TypeInto(engine::World& world, const std::string& field, const std::string& text) {
    ClickAt(world, field);
    engine::Input::AddTextInput(text);
    world.Frame(testsupport::kFrame);
}

// One run of the program as far as the settings go: settings read from the test's own config
// folder, installed over a headless platform, and a launcher built on them.
class LauncherRun {
  public:
    LauncherRun()
        : settings(LiveSettings::Load(SettingsFilePath())), installation(settings, platform.get()) {
        for (const GameInfo& game : Games()) world.RegisterScene(game.id, [](engine::World&) {});
        world.SetAudio(&platform->Audio());
        BuildLauncherScene(world);
        world.Frame(testsupport::kFrame);
    }
    ~LauncherRun() { world.SetAudio(nullptr); }

    std::unique_ptr<engine::Platform> platform = engine::CreateHeadlessPlatform({});
    LiveSettings settings;
    LiveSettings::Installation installation;
    engine::World world;
};

class LauncherSettingsTest : public ::testing::Test {
  protected:
    ~LauncherSettingsTest() override {
        NetworkSettings::SetProcessDefault(networkBefore_);
        engine::PlayerProfile::SetName("");
    }

    testsupport::TempConfigHome home;
    std::unique_ptr<LauncherRun> run = std::make_unique<LauncherRun>();
    engine::World& world() { return run->world; }

  private:
    NetworkSettings networkBefore_ = NetworkSettings::ProcessDefault();
};

TEST_F(LauncherSettingsTest, ChangesAreSavedAtOnceAndALaterLauncherShowsThem) {
    engine::GameObject* panel = world().FindIncludingInactive(kSettingsPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(engine::UiSystem::IsShown(*panel));
    ClickAt(world(), "btnSettings");
    ASSERT_TRUE(engine::UiSystem::IsShown(*panel));

    TypeInto(world(), kPlayerNameField, "  Robin ");
    EXPECT_EQ(LoadSettings(SettingsFilePath()).playerName, "Robin") << "saved while typing";
    EXPECT_EQ(engine::PlayerProfile::name(), "Robin");
    ClickAlong(world(), kVolumeSlider, 0.3f);
    EXPECT_EQ(TextOf(world(), kVolumeText).text, "30");
    EXPECT_FLOAT_EQ(run->platform->Audio().masterVolume(), 0.3f);
    ClickAt(world(), kSoundEffectsButton);
    EXPECT_EQ(LabelOf(world(), kSoundEffectsButton), "Sound effects: Off");
    EXPECT_FALSE(run->platform->Audio().effectsOn());
    ClickAt(world(), kFullscreenButton);
    EXPECT_EQ(LabelOf(world(), kFullscreenButton), "Fullscreen: On");
    TypeInto(world(), kServerAddressField, "10.0.0.5");
    EXPECT_EQ(NetworkSettings::ProcessDefault().serverAddress, "10.0.0.5");
    ClickAt(world(), kCloseSettingsButton);
    EXPECT_FALSE(engine::UiSystem::IsShown(*panel));

    Settings expected;
    expected.playerName = "Robin";
    expected.masterVolume = 30;
    expected.soundEffects = false;
    expected.fullscreen = true;
    expected.serverAddress = "10.0.0.5";
    EXPECT_EQ(LoadSettings(SettingsFilePath()), expected);

    // The next start of the program reads them back.
    run.reset();
    run = std::make_unique<LauncherRun>();
    EXPECT_FALSE(run->platform->Audio().effectsOn());
    ClickAt(world(), "btnSettings");
    EXPECT_EQ(world().Find(kPlayerNameField)->GetComponent<engine::InputField>()->text, "Robin");
    EXPECT_EQ(world().Find(kVolumeSlider)->GetComponent<engine::Slider>()->value(), 30.0f);
    EXPECT_EQ(TextOf(world(), kVolumeText).text, "30");
    EXPECT_EQ(LabelOf(world(), kSoundEffectsButton), "Sound effects: Off");
    EXPECT_EQ(LabelOf(world(), kFullscreenButton), "Fullscreen: On");
    EXPECT_EQ(world().Find(kServerAddressField)->GetComponent<engine::InputField>()->text,
              "10.0.0.5");
}

TEST_F(LauncherSettingsTest, AnAddressThatIsNotOneSaysSoAndIsNotSaved) {
    ClickAt(world(), "btnSettings");
    TypeInto(world(), kServerAddressField, "192.168.1");
    EXPECT_NE(TextOf(world(), kServerAddressProblem).text, "");
    EXPECT_EQ(run->settings.saved().serverAddress, "");
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath())) << "nothing changed, nothing saved";

    // Another control, pressed meanwhile, leaves the refused text and its message in view.
    ClickAt(world(), kFullscreenButton);
    EXPECT_EQ(world().Find(kServerAddressField)->GetComponent<engine::InputField>()->text,
              "192.168.1");
    EXPECT_NE(TextOf(world(), kServerAddressProblem).text, "");

    TypeInto(world(), kServerAddressField, ".20");
    EXPECT_EQ(TextOf(world(), kServerAddressProblem).text, "");
    EXPECT_EQ(LoadSettings(SettingsFilePath()).serverAddress, "192.168.1.20");

    // Reopened, the panel shows what is saved.
    ClickAt(world(), kCloseSettingsButton);
    ClickAt(world(), "btnSettings");
    EXPECT_EQ(world().Find(kServerAddressField)->GetComponent<engine::InputField>()->text,
              "192.168.1.20");
}

TEST_F(LauncherSettingsTest, ThePlayerPicksAnInterfaceAndTheListMarksIt) {
    const std::vector<InterfaceChoice> choices = {{"", "", "Automatic"},
                                                  {"wlan0", "192.168.1.7", "wlan0  192.168.1.7"}};
    SettingsPanel& panel = BuildSettingsPanel(HUDManager::instance->gameObject(), choices);
    panel.Open();
    world().Frame(testsupport::kFrame);
    EXPECT_EQ(LabelOf(world(), kAutomaticInterfaceButton), "\u2713 Automatic");

    ClickAt(world(), std::string(kInterfaceButtonPrefix) + "wlan0");
    EXPECT_EQ(LabelOf(world(), "btnInterface_wlan0"), "\u2713 wlan0  192.168.1.7");
    EXPECT_EQ(LabelOf(world(), kAutomaticInterfaceButton), "Automatic");
    EXPECT_EQ(LoadSettings(SettingsFilePath()).networkInterface, "wlan0");
    EXPECT_EQ(NetworkSettings::ProcessDefault().interfaceSelector, "wlan0");

    ClickAt(world(), kAutomaticInterfaceButton);
    EXPECT_EQ(LoadSettings(SettingsFilePath()).networkInterface, "");
}

// The panel at its fullest: every interface button with the longest names and addresses, the
// line about the command line's network, the address problem; at desktop and phone sizes.
class SettingsLayoutTest : public LauncherSettingsTest,
                           public ::testing::WithParamInterface<layoutcheck::ScreenSize> {
  protected:
    ~SettingsLayoutTest() override { engine::Screen::SetSize(1280, 720); }
};

TEST_P(SettingsLayoutTest, TheFullestPanelFits) {
    SettingsOverrides forced;
    forced.network.interfaceSelector = "enx00e04c680001";
    forced.network.serverAddress = "192.168.100.200";
    LiveSettings settings("", Settings{}, forced);
    const LiveSettings::Installation installed(settings);
    std::vector<InterfaceChoice> choices = {{"", "", "Automatic"}};
    for (const char* name : {"enx00e04c680001", "wlp0s20f3", "enp0s31f6", "br-0123456789ab", "lo"})
        choices.push_back({name, "192.168.100.200", std::string(name) + "  192.168.100.200"});
    BuildSettingsPanel(HUDManager::instance->gameObject(), choices).Open();
    world().Frame(testsupport::kFrame);
    TypeInto(world(), kServerAddressField, "192.168.100");
    ASSERT_NE(TextOf(world(), kServerAddressProblem).text, "");
    ASSERT_NE(TextOf(world(), "txtSettingsNote").text, "");

    const layoutcheck::ScreenSize size = GetParam();
    engine::Screen::SetSize(size.width, size.height);
    world().Frame(testsupport::kFrame);
    for (const std::string& problem : layoutcheck::LayoutProblems(world()))
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

InterfaceAddress Interface(std::string name, const char* address, bool up = true) {
    InterfaceAddress entry;
    entry.name = std::move(name);
    entry.address = *ParseIPv4(address);
    entry.up = up;
    entry.loopback = entry.name == "lo";
    return entry;
}

TEST(InterfaceChoicesTest, OneButtonPerUsableInterfaceAndTheSavedChoiceAlwaysListed) {
    const std::vector<InterfaceAddress> interfaces = {
        Interface("lo", "127.0.0.1"),      Interface("eth0", "192.168.1.7"),
        Interface("eth0", "10.0.0.7"),     Interface("wlan0", "192.168.2.4", false),
        Interface("wlan1", "192.168.3.4"), Interface("usb0", "172.20.0.2"),
        Interface("br0", "172.21.0.1"),    Interface("br1", "172.22.0.1"),
        Interface("tun0", "10.8.0.2"),
    };
    struct Case {
        const char* saved;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"",
         {"Automatic", "eth0  192.168.1.7", "wlan1  192.168.3.4", "usb0  172.20.0.2",
          "br0  172.21.0.1", "br1  172.22.0.1"}},
        {"eth0",
         {"Automatic", "eth0  192.168.1.7", "wlan1  192.168.3.4", "usb0  172.20.0.2",
          "br0  172.21.0.1", "br1  172.22.0.1"}},
        // A second address of an interface: its button shows the address chosen.
        {"10.0.0.7",
         {"Automatic", "eth0  10.0.0.7", "wlan1  192.168.3.4", "usb0  172.20.0.2",
          "br0  172.21.0.1", "br1  172.22.0.1"}},
        // Beyond the list's room: it takes the last place.
        {"tun0",
         {"Automatic", "eth0  192.168.1.7", "wlan1  192.168.3.4", "usb0  172.20.0.2",
          "br0  172.21.0.1", "tun0  10.8.0.2"}},
        // Down, loopback or gone: still shown, as not available.
        {"wlan0",
         {"Automatic", "eth0  192.168.1.7", "wlan1  192.168.3.4", "usb0  172.20.0.2",
          "br0  172.21.0.1", "wlan0 (not available)"}},
        {"lo",
         {"Automatic", "eth0  192.168.1.7", "wlan1  192.168.3.4", "usb0  172.20.0.2",
          "br0  172.21.0.1", "lo (not available)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        std::vector<std::string> labels;
        for (const InterfaceChoice& choice : InterfaceChoices(interfaces, c.saved))
            labels.push_back(choice.label);
        EXPECT_EQ(labels, c.labels);
    }
}

}  // namespace
}  // namespace lanarcade
