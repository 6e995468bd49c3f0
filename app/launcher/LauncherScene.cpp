#include "launcher/LauncherScene.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "Application.h"
#include "GameCatalog.h"
#include "HUDManager.h"
#include "HudScreens.h"
#include "World.h"
#include "audio/AudioClip.h"
#include "launcher/LauncherTexts.h"
#include "launcher/SettingsPanel.h"
#include "settings/LiveSettings.h"
#include "ui/Screens.h"

namespace lanarcade {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
namespace ui = engine::ui;

// The arcade's own look, with a dimmer line under the title and brighter descriptions.
const ui::Theme kTheme{.text = Color::Rgb(214, 222, 240), .hint = Color::Rgb(170, 180, 204)};

// Runs an operation after the click sound.
template <class Operation>
std::function<void()> WithClick(Operation operation) {
    return [operation] {
        if (HUDManager* hud = HUDManager::instance.get()) hud->PlayButtonSound();
        operation();
    };
}

void CallHud(void (HUDManager::*operation)()) {
    if (HUDManager* hud = HUDManager::instance.get()) (hud->*operation)();
}

// One card per game: the button carries the title and a line of description. One column
// holds up to four games; more go into two columns, which fit the seven the program can hold.
void BuildGameList(GameObject& menu) {
    const std::vector<GameInfo>& games = Games();
    const int columns = games.size() > 4 ? 2 : 1;
    const float width = columns == 1 ? 760.0f : 540.0f;
    constexpr float kHeight = 100.0f;
    constexpr float kRowStep = 112.0f;
    constexpr float kColumnGap = 24.0f;
    constexpr float kTop = 160.0f;

    if (games.empty()) {
        GameObject& none = ui::MakeText(menu, "NoGames", "This build holds no games.", 26);
        ui::Layout(none).Place({0.5f, 0.0f}, {760, 60}, {0, kTop});
        return;
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        const GameInfo& game = games[i];
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const float x =
            columns == 1 ? 0.0f : (column == 0 ? -1.0f : 1.0f) * (width + kColumnGap) / 2;

        const std::string id = game.id;
        engine::World& world = menu.world();
        GameObject& button = ui::MakeButton(menu, kGameButtonPrefix + id, game.title,
                                            WithClick([&world, id] { world.SwitchScene(id); }), 30);
        ui::Layout(button).Place({0.5f, 0.0f}, {width, kHeight}, {x, kTop + row * kRowStep});
        GameObject& title = *button.FindChild("Text");
        title.GetComponent<engine::Text>()->bold = true;
        title.GetComponent<engine::Text>()->alignment = TextAnchor::MiddleLeft;
        ui::Layout(title).Place({0.0f, 0.0f}, {width - 48, 44}, {24, 10});
        GameObject& description = ui::MakeText(button, "Description", game.description, 20,
                                               TextAnchor::MiddleLeft, kTheme.text);
        ui::Layout(description).Place({0.0f, 1.0f}, {width - 48, 38}, {24, -10});
    }
}

void BuildMainMenu(GameObject& menu, engine::Ref<SettingsPanel> settings) {
    ui::Layout(ui::MakeTitle(menu, kTheme, "LAN Arcade", 56))
        .Place({0.5f, 0.0f}, {900, 72}, {0, 30});
    GameObject& subtitle =
        ui::MakeHint(menu, kTheme,
                     "Small multiplayer games for one local network. Pick a game:", 24, "Subtitle");
    ui::Layout(subtitle).Place({0.5f, 0.0f}, {1000, 36}, {0, 104});

    BuildGameList(menu);

    struct BottomButton {
        const char* name;
        const char* label;
        std::function<void()> action;
    };
    const BottomButton buttons[] = {
        {"btnHelp", "Help", WithClick([] { CallHud(&HUDManager::ShowHudHelp); })},
        {"btnCredits", "Credits", WithClick([] { CallHud(&HUDManager::ShowHudCredits); })},
        {"btnSettings", "Settings", WithClick([settings] {
             if (SettingsPanel* panel = settings.get()) panel->Open();
         })},
        {"btnQuit", "Quit", WithClick([] { engine::Application::Quit(); })},
    };
    constexpr float kButtonWidth = 220.0f;
    constexpr float kGap = 28.0f;
    constexpr int kCount = static_cast<int>(std::size(buttons));
    for (int i = 0; i < kCount; ++i) {
        const float x = (static_cast<float>(i) - (kCount - 1) / 2.0f) * (kButtonWidth + kGap);
        GameObject& button =
            ui::MakeButton(menu, buttons[i].name, buttons[i].label, buttons[i].action);
        ui::Layout(button).Place({0.5f, 1.0f}, {kButtonWidth, 64}, {x, -30});
    }
}

}  // namespace

void BuildLauncherScene(engine::World& world) {
    // One build: the HUD wakes once its menu is complete.
    world.BeginBuild();
    HudScreens::HudContent content;
    content.help = {LauncherTexts::kHelpTitle, LauncherTexts::kHelpBody};
    content.credits = {LauncherTexts::kCreditsTitle, LauncherTexts::kCreditsBody};
    content.buttonSound = engine::ClipSynth::Click("button");
    const engine::Ref<HUDManager> hud = HudScreens::BuildHud(world, content);
    if (GameObject* menu = hud ? hud->pMainMenu.get() : nullptr) {
        const LiveSettings* settings = LiveSettings::Installed();
        const std::string interfaceSetting = settings ? settings->saved().networkInterface : "";
        SettingsPanel& panel = BuildSettingsPanel(
            hud->gameObject(), InterfaceChoices(ListInterfaceAddresses(), interfaceSetting));
        BuildMainMenu(*menu, panel);
    }
    world.EndBuild();
}

}  // namespace lanarcade
