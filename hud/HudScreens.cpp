#include "HudScreens.h"

#include "HUDManager.h"
#include "NotificationSlide.h"
#include "World.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "render/Camera.h"
#include "ui/DamageFlash.h"
#include "ui/Screens.h"

namespace HudScreens {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
namespace ui = engine::ui;

const ui::Theme& kTheme = kPanelTheme;
const Color kAccent = Color::Rgb(250, 204, 90);

// A button that clicks, then does its job.
GameObject& MakeHudButton(GameObject& parent, const char* name, const char* label,
                          void (HUDManager::*operation)()) {
    // The lambda captures just the member pointer, not a manager, so a click after the HUD has
    // gone finds an empty instance and does nothing.
    return ui::MakeButton(parent, name, label, [operation] {
        if (HUDManager* hud = HUDManager::instance.get()) {
            // The sound starts before the operation, which may hide the very panel this button
            // sits on.
            hud->PlayButtonSound();
            (hud->*operation)();
        }
    });
}

// The object must carry a Text, as those from MakeText do here; the result is dereferenced without
// a check.
engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

// A shaded layer with a card: title, wrapped body text and a close button.
GameObject& MakeInfoPanel(GameObject& hud, const char* name, const PanelText& text,
                          const char* closeName, void (HUDManager::*close)()) {
    // The shade takes the pointer: the menu below stays still.
    const ui::ShadedBox panel =
        ui::MakeShadedBox(hud, name, kTheme, "Card", kTheme.card, 18, {960, 620});
    GameObject& card = panel.box;
    ui::Layout(card).PlaceUpright({0.5f, 0.5f}, {508, 920});
    GameObject& title = ui::MakeTitle(card, kTheme, text.title, 40);
    title.GetComponent<engine::Text>()->uprightFontSize = 30;
    ui::Layout(title)
        .Place({0.5f, 0.0f}, {880, 60}, {0, 24})
        .PlaceUpright({0.5f, 0.0f}, {468, 80}, {0, 16});
    GameObject& body =
        ui::MakeText(card, "Body", text.body, 21, TextAnchor::UpperLeft, kTheme.text);
    ui::Layout(body)
        .Place({0.5f, 0.0f}, {880, 420}, {0, 100})
        .PlaceUpright({0.5f, 0.0f}, {468, 720}, {0, 104});
    GameObject& closeButton = MakeHudButton(card, closeName, "Close", close);
    ui::Layout(closeButton).Place({0.5f, 1.0f}, {240, 64}, {0, -24});
    return panel.layer;
}

void BuildGameCanvas(GameObject& root, HUDManager& hud) {
    GameObject& game = ui::MakeOverlay(root, "gameCanvas");
    GameObject& health = ui::MakeText(game, "txtHealth", "", 28, TextAnchor::MiddleLeft);
    ui::Layout(health)
        .Place({0.0f, 0.0f}, {360, 48}, {24, 20})
        .PlaceUpright({0.0f, 0.0f}, {300, 48}, {20, 20});
    GameObject& back = MakeHudButton(game, "btnBack", "Menu", &HUDManager::OnBackBtn);
    ui::Layout(back).Place({1.0f, 0.0f}, {160, 56}, {-24, 16});
    hud.gameCanvas = game;
    hud.txtHealth = health.GetComponent<engine::Text>();
}

void BuildStatistics(GameObject& root, HUDManager& hud) {
    const ui::ShadedBox panel =
        ui::MakeShadedBox(root, "hudStatistics", kTheme, "Card", kTheme.card, 18, {720, 520});
    GameObject& card = panel.box;
    ui::Layout(ui::MakeTitle(card, kTheme, "Game over", 40))
        .Place({0.5f, 0.0f}, {660, 60}, {0, 24})
        .PlaceUpright({0.5f, 0.0f}, {460, 60}, {0, 24});

    struct Line {
        const char* name;
        engine::Ref<engine::Text> HUDManager::*field;
    };
    const Line lines[] = {{"txtRecord", &HUDManager::txtRecord},
                          {"txtKills", &HUDManager::txtKills},
                          {"txtBronzeTrophies", &HUDManager::txtBronzeTrophies},
                          {"txtSilverTrophies", &HUDManager::txtSilverTrophies},
                          {"txtGoldTrophies", &HUDManager::txtGoldTrophies},
                          {"txtCountdown", &HUDManager::txtCountdown}};
    float top = 100.0f;
    for (const Line& line : lines) {
        GameObject& text =
            ui::MakeText(card, line.name, "", 24, TextAnchor::MiddleCenter, kTheme.text);
        ui::Layout(text)
            .Place({0.5f, 0.0f}, {660, 40}, {0, top})
            .PlaceUpright({0.5f, 0.0f}, {460, 40}, {0, top});
        hud.*line.field = text.GetComponent<engine::Text>();
        top += 46.0f;
    }
    GameObject& close =
        MakeHudButton(card, kCloseStatisticsButton, "Close", &HUDManager::CloseEndLobby);
    ui::Layout(close).Place({0.5f, 1.0f}, {240, 64}, {0, -24});
    hud.hudStatistics = panel.layer;
    hud.btnCloseEndLobby = close;
}

void BuildMessageLine(GameObject& root, HUDManager& hud) {
    GameObject& line = ui::MakeText(root, "alertText", "", 28, TextAnchor::MiddleCenter, kAccent);
    ui::Layout(line)
        .Place({0.5f, 1.0f}, {1100, 48}, {0, -40})
        .PlaceUpright({0.5f, 1.0f}, {500, 72}, {0, -40});
    hud.alertText = line.GetComponent<engine::Text>();
}

void BuildNotification(GameObject& root, HUDManager& hud) {
    GameObject& panel = ui::MakeGroup(root, "hudNonitifaction");
    // Upright it slides in from the right just the same: it is narrower than the canvas.
    ui::Layout(panel).Place({1.0f, 0.0f}, {440, 120}, {-24, 24});
    // The slide reads its progress from this Animator on the same object, and the manager sends
    // its "Open" and "Close" triggers there too.
    NotificationSlide::AddNotificationStates(panel.AddComponent<engine::Animator>());
    NotificationSlide& slide = panel.AddComponent<NotificationSlide>();

    GameObject& card = ui::MakePanel(panel, "NotificationCard", Color::Rgb(52, 62, 92), 14);
    card.GetComponent<engine::Image>()->raycastTarget = false;  // never blocks what is below
    GameObject& name =
        ui::MakeText(card, "txtNotificationName", "", 26, TextAnchor::MiddleLeft, kAccent);
    TextOf(name).bold = true;
    ui::Layout(name).Place({0.0f, 0.0f}, {400, 40}, {20, 14});
    GameObject& description = ui::MakeText(card, "txtNotificationDescription", "", 20,
                                           TextAnchor::UpperLeft, kTheme.text);
    ui::Layout(description).Place({0.0f, 0.0f}, {400, 56}, {20, 56});

    // The slide hides the card, not the panel, so the object that carries the Animator and the
    // slide stays active while the notification is out of view.
    slide.content = card;
    hud.hudNonitifaction = panel;
    hud.txtNotificationName = name.GetComponent<engine::Text>();
    hud.txtNotificationDescription = description.GetComponent<engine::Text>();
}

void BuildDamageFlash(GameObject& root, HUDManager& hud) {
    hud.damageImage = ui::MakeDamageFlash(root).GetComponent<engine::Image>();
}

}  // namespace

engine::Ref<HUDManager> BuildHud(engine::World& world, const HudContent& content) {
    world.BeginBuild();
    GameObject& camera = world.CreateObject(kLobbyCamera);
    camera.AddComponent<engine::Camera>().backgroundColor = kTheme.background;

    GameObject& root = ui::MakeCanvas(world, kHudObject, 10);
    HUDManager& hud = root.AddComponent<HUDManager>();
    root.AddComponent<engine::AudioSource>();
    hud.buttonSound = content.buttonSound;
    hud.lobbyCamera = camera;

    // Children draw in order: menus, then overlays, then the flash over everything.
    GameObject& menu = ui::MakeOverlay(root, "pMainMenu");
    ui::MakeScreenBackground(menu, kTheme);
    hud.pMainMenu = menu;
    BuildGameCanvas(root, hud);
    hud.hudHelp =
        MakeInfoPanel(root, "hudHelp", content.help, kCloseHelpButton, &HUDManager::ClosehudHelp);
    hud.hudCredits = MakeInfoPanel(root, "hudCredits", content.credits, kCloseCreditsButton,
                                   &HUDManager::ClosehudCredits);
    hud.closablePanels = {hud.hudHelp, hud.hudCredits};
    BuildStatistics(root, hud);
    BuildMessageLine(root, hud);
    BuildNotification(root, hud);
    BuildDamageFlash(root, hud);
    engine::Ref<HUDManager> built = hud;
    world.EndBuild();
    return built;
}

}  // namespace HudScreens
