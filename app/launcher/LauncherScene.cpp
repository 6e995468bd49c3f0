#include "launcher/LauncherScene.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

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
    // The HUD is looked up when the click happens, not when the button is made. Without one the
    // sound is skipped, but the operation still runs.
    return [operation] {
        if (HUDManager* hud = HUDManager::instance.get()) hud->PlayButtonSound();
        operation();
    };
}

// Lets a button name a HUD method without holding a pointer to the HUD; does nothing when there is
// none.
void CallHud(void (HUDManager::*operation)()) {
    if (HUDManager* hud = HUDManager::instance.get()) (hud->*operation)();
}

// The card grid of one orientation: one column holds up to `singleColumn` games, more go into
// two columns, which fit the seven the program can hold.
struct CardGrid {
    float width;  // of the canvas the grid sits in
    float top;
    float cardHeight;
    float rowStep;
    float columnGap;
    std::size_t singleColumn;

    int columns(std::size_t games) const { return games > singleColumn ? 2 : 1; }
    float cardWidth(std::size_t games) const {
        return columns(games) == 1 ? std::min(760.0f, width - 40.0f)
                                   : (std::min(1104.0f, width - 40.0f) - columnGap) / 2;
    }
    engine::Vec2 offset(std::size_t index, std::size_t games) const {
        const int column = static_cast<int>(index) % columns(games);
        const int row = static_cast<int>(index) / columns(games);
        // A lone card in the last row of two columns stands in the middle.
        const bool lone = columns(games) == 2 && games % 2 == 1 && index + 1 == games;
        const float x = columns(games) == 1 || lone
                            ? 0.0f
                            : (column == 0 ? -1.0f : 1.0f) * (cardWidth(games) + columnGap) / 2;
        return {x, top + static_cast<float>(row) * rowStep};
    }
};
constexpr CardGrid kLandscapeGrid{1280, 160, 100, 112, 24, 4};
// Upright, a narrow card would wrap its texts: one column holds every game. Up to five cards
// take two lines of description; more make lower cards with one line.
constexpr CardGrid kUprightGrid{540, 196, 104, 114, 16, 7};
constexpr CardGrid kUprightCompactGrid{540, 196, 74, 82, 16, 7};
constexpr std::size_t kUprightRoomyCards = 5;

// One card per game: the button carries the title and a line of description.
void BuildGameList(GameObject& menu) {
    const std::vector<GameInfo>& games = Games();
    if (games.empty()) {
        GameObject& none = ui::MakeText(menu, "NoGames", "This build holds no games.", 26);
        ui::Layout(none)
            .Place({0.5f, 0.0f}, {760, 60}, {0, kLandscapeGrid.top})
            .PlaceUpright({0.5f, 0.0f}, {500, 60}, {0, kUprightGrid.top});
        return;
    }
    const std::size_t count = games.size();
    const bool compact = count > kUprightRoomyCards;
    const CardGrid& upright = compact ? kUprightCompactGrid : kUprightGrid;
    const float width = kLandscapeGrid.cardWidth(count);
    const float uprightWidth = upright.cardWidth(count);
    for (std::size_t i = 0; i < count; ++i) {
        const GameInfo& game = games[i];
        const std::string id = game.id;
        engine::World& world = menu.world();
        GameObject& button = ui::MakeButton(menu, kGameButtonPrefix + id, game.title,
                                            WithClick([&world, id] { world.SwitchScene(id); }), 30);
        ui::Layout(button)
            .Place({0.5f, 0.0f}, {width, kLandscapeGrid.cardHeight},
                   kLandscapeGrid.offset(i, count))
            .PlaceUpright({0.5f, 0.0f}, {uprightWidth, upright.cardHeight},
                          upright.offset(i, count));
        GameObject& title = *button.FindChild("Text");
        title.GetComponent<engine::Text>()->bold = true;
        title.GetComponent<engine::Text>()->alignment = TextAnchor::MiddleLeft;
        ui::Layout(title)
            .Place({0.0f, 0.0f}, {width - 48, 44}, {24, 10})
            .PlaceUpright({0.0f, 0.0f}, {uprightWidth - 32, compact ? 34.0f : 36.0f},
                          {16, compact ? 4.0f : 6.0f});
        if (compact) title.GetComponent<engine::Text>()->uprightFontSize = 26;
        // Upright cards are narrower: their description takes two lines, or one smaller.
        GameObject& description = ui::MakeText(button, "Description", game.description, 20,
                                               TextAnchor::UpperLeft, kTheme.text);
        ui::Layout(description)
            .Place({0.0f, 1.0f}, {width - 48, 38}, {24, -10})
            .PlaceUpright({0.0f, 1.0f}, {uprightWidth - 32, compact ? 30.0f : 56.0f}, {16, -4});
        if (compact) description.GetComponent<engine::Text>()->uprightFontSize = 19;
    }
}

// The buttons under the games: one row on a wide screen, two columns upright.
void PlaceBottomButtons(const std::vector<GameObject*>& buttons) {
    constexpr float kWidth = 220.0f;
    constexpr float kGap = 28.0f;
    constexpr float kUprightWidth = 236.0f;
    constexpr float kUprightGap = 16.0f;
    constexpr float kHeight = 64.0f;
    const float count = static_cast<float>(buttons.size());
    const int rows = static_cast<int>((buttons.size() + 1) / 2);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float x = (static_cast<float>(i) - (count - 1) / 2) * (kWidth + kGap);
        const int row = static_cast<int>(i) / 2;
        const bool lone = buttons.size() % 2 == 1 && i + 1 == buttons.size();
        const float uprightX =
            lone ? 0.0f : (i % 2 == 0 ? -1.0f : 1.0f) * (kUprightWidth + kUprightGap) / 2;
        const float uprightY =
            -30.0f - static_cast<float>(rows - 1 - row) * (kHeight + kUprightGap);
        ui::Layout(*buttons[i])
            .Place({0.5f, 1.0f}, {kWidth, kHeight}, {x, -30})
            .PlaceUpright({0.5f, 1.0f}, {kUprightWidth, kHeight}, {uprightX, uprightY});
    }
}

void BuildMainMenu(GameObject& menu, engine::Ref<SettingsPanel> settings) {
    ui::Layout(ui::MakeTitle(menu, kTheme, "LAN Arcade", 56))
        .Place({0.5f, 0.0f}, {900, 72}, {0, 30})
        .PlaceUpright({0.5f, 0.0f}, {500, 72}, {0, 36});
    GameObject& subtitle =
        ui::MakeHint(menu, kTheme,
                     "Small multiplayer games for one local network. Pick a game:", 24, "Subtitle");
    ui::Layout(subtitle)
        .Place({0.5f, 0.0f}, {1000, 36}, {0, 104})
        .PlaceUpright({0.5f, 0.0f}, {480, 72}, {0, 112});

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
    std::vector<GameObject*> made;
    for (const BottomButton& button : buttons)
        made.push_back(&ui::MakeButton(menu, button.name, button.label, button.action));
    PlaceBottomButtons(made);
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
        hud->closablePanels.push_back(panel.gameObject());
    }
    // A menu: the back key closes the open panel first and quits only from the main menu.
    if (HUDManager* manager = hud.get()) manager->backKeyClosesPanels = true;
    world.EndBuild();
}

}  // namespace lanarcade
