// The menus of the brawler: the lobby frame behind them, the main menu, the character choice
// with its portraits, and the new-game and join screens with their name fields.
#include <memory>
#include <string>

#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerLooks.h"
#include "brawler/BrawlerPortraits.h"
#include "brawler/BrawlerScreens.h"
#include "brawler/BrawlerTheme.h"
#include "brawler/ButtonChooseManager.h"
#include "render/Picture.h"
#include "ui/Screens.h"

namespace GangFighter {

const char* const kControlsText =
    "Move: arrows, WASD or the pad's stick\n"
    "Jump: Space or the pad's south button\n"
    "Punch: Left Ctrl or the pad's west button\n"
    "Kick: M or the pad's north button\n"
    "View: V. Three quick hits knock a fighter out.";

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

constexpr const char* kTagline =
    "Fight everyone on your network. One device starts a new game, the others join it.";

engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

// A control's action, with the screens as they are when it is pressed.
template <class Action>
std::function<void()> OnScreens(Action action) {
    return [action] {
        if (CanvasManager* screens = CanvasManager::instance.get()) action(*screens);
    };
}

std::function<void()> Opens(std::string_view screen) {
    return OnScreens([screen](CanvasManager& s) { s.OpenScreenByButton(screen); });
}

GameObject& Button(GameObject& parent, const char* name, const char* label,
                   std::function<void()> onClick, float fontSize, Color colour) {
    GameObject& button = ui::MakeButton(parent, name, label, std::move(onClick), fontSize);
    ui::ColourButton(button, colour);
    button.GetComponent<engine::Image>()->cornerRadius = 14;
    return button;
}

GameObject& Title(GameObject& parent, const char* text, float size, float uprightSize) {
    GameObject& title = ui::MakeTitle(parent, kTheme, text, size);
    TextOf(title).uprightFontSize = uprightSize;
    return title;
}

GameObject& Hint(GameObject& parent, const char* name, const char* text, float size,
                 float uprightSize) {
    GameObject& hint = ui::MakeHint(parent, kTheme, text, size, name);
    TextOf(hint).uprightFontSize = uprightSize;
    return hint;
}

// A card for a menu screen, with the gold stripe under its title.
void Card(GameObject& screen, Vec2 size, float y, Vec2 uprightSize, float uprightY, float stripeY,
          float uprightStripeY) {
    GameObject& card = ui::MakeDecoration(screen, "Card", kTheme.card, 24);
    PlaceTop(card, size, y, uprightSize, uprightY);
    GameObject& stripe = ui::MakeDecoration(screen, "titleStripe", kGold, 3);
    PlaceTop(stripe, {120, 6}, stripeY, {100, 6}, uprightStripeY);
}

std::shared_ptr<const engine::Picture> LobbyBackdrop() {
    static const std::shared_ptr<const engine::Picture> picture = [] {
        constexpr int kSize = 512;
        auto backdrop = std::make_shared<engine::Picture>(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            const float t = static_cast<float>(y) / static_cast<float>(kSize - 1);
            backdrop->FillRect({0.0f, static_cast<float>(y)}, {kSize, y + 1.0f},
                               engine::Lerp(kLobbyTop, kLobbyBottom, t));
        }
        // The ropes of a ring, faint, and a spot light over it.
        const glm::vec2 centre{kSize / 2.0f, kSize * 0.62f};
        backdrop->FillCircle({kSize / 2.0f, kSize * 0.3f}, 190.0f, Color{1, 0.85f, 0.6f, 0.05f});
        for (const float radius : {230.0f, 200.0f, 170.0f})
            backdrop->DrawRing(centre, radius, 3.0f, Color{1, 0.8f, 0.5f, 0.07f});
        return backdrop;
    }();
    return picture;
}

GameObject& BuildLobbyFrame(GameObject& canvas, CanvasManager& screens) {
    GameObject& lobby = ui::MakeOverlay(canvas, "pLobby");
    // Opaque and taking the pointer: the game screen below it never gets a finger meanwhile.
    ui::MakeImage(lobby, "lobbyBackdrop", Color{1, 1, 1, 1}, LobbyBackdrop());
    screens.pLobby = lobby;
    return lobby;
}

void BuildMainMenu(GameObject& lobby, CanvasManager& screens) {
    GameObject& menu = ui::MakeOverlay(lobby, "mainMenu");
    Card(menu, {640, 656}, 32, {516, 912}, 24, 136, 118);
    PlaceTop(Title(menu, "BRAWLER", 68, 60), {560, 84}, 48, {480, 76}, 40);
    PlaceTop(Hint(menu, "tagline", kTagline, 21, 20), {560, 56}, 150, {460, 84}, 134);

    const float button = 32;
    PlaceTop(
        Button(menu, "NewGame", "New game", Opens(CanvasManager::kNewGame), button, kFightButton),
        {400, 76}, 222, {420, 84}, 240);
    PlaceTop(Button(menu, "JoinGame", "Join game", Opens(CanvasManager::kJoinGame), button,
                    kFightButton),
             {400, 76}, 310, {420, 84}, 340);
    PlaceTop(Button(menu, "ChooseCharacter", "Choose fighter",
                    Opens(CanvasManager::kChooseCharacter), 28, kSteelButton),
             {400, 64}, 398, {420, 76}, 440);

    GameObject& status = ui::MakeStatusLine(menu, kTheme, "txtSearchServerStatus", "", 24);
    TextOf(status).uprightFontSize = 22;
    PlaceTop(status, {560, 36}, 470, {460, 60}, 530);
    screens.txtSearchServerStatus = status.GetComponent<engine::Text>();

    PlaceTop(Hint(menu, "controlsHint", kControlsText, 17, 20), {600, 112}, 512, {470, 170}, 620);
    ui::Layout(ui::MakeBackHint(menu, kTheme, "Esc: leave"))
        .Place({0.5f, 0}, {560, 30}, {0, 638})
        .PlaceUpright({0.5f, 1}, {460, 30}, {0, -44});
    screens.mainMenu = menu;
}

// A back control and the key's hint at the bottom of a menu screen's card.
void BackControls(GameObject& screen, const char* name, Vec2 at, float uprightY) {
    GameObject& back = Button(screen, name, "Back", Opens(CanvasManager::kLobby), 26, kSteelButton);
    ui::Layout(back)
        .Place({0.5f, 0}, {220, 60}, at)
        .PlaceUpright({0.5f, 0}, {300, 72}, {0, uprightY});
    ui::Layout(ui::MakeBackHint(screen, kTheme, "Esc: back"))
        .Place({0.5f, 0}, {400, 30}, {at.x, at.y + 70})
        .PlaceUpright({0.5f, 0}, {400, 30}, {0, uprightY + 84});
}

void BuildChooser(GameObject& lobby, GameObject& canvas, CanvasManager& screens) {
    GameObject& chooser = ui::MakeOverlay(lobby, "uiChooseCharacter");
    Card(chooser, {1080, 600}, 40, {516, 912}, 24, 132, 104);
    PlaceTop(Title(chooser, "Choose your fighter", 48, 40), {700, 64}, 52, {480, 56}, 40);

    ButtonChooseManager& chooseManager = canvas.AddComponent<ButtonChooseManager>();
    for (int i = 0; i < kLookCount; ++i) {
        const std::string index = std::to_string(i);
        const float x = -390.0f + 200.0f * static_cast<float>(i);
        const float uprightX = -170.0f + 170.0f * static_cast<float>(i);
        GameObject& ring = ui::MakeDecoration(chooser, "selected" + index, kGold, 22);
        ui::Layout(ring)
            .Place({0.5f, 0}, {192, 252}, {x, 156})
            .PlaceUpright({0.5f, 0}, {162, 212}, {uprightX, 140});
        GameObject& button = ui::MakeButton(
            chooser, "Character" + index, "", OnScreens([i](CanvasManager& s) {
                s.PlayClick();
                if (ButtonChooseManager* choice = ButtonChooseManager::instance.get())
                    choice->ChooseCharacter(i);
            }),
            24);
        ui::ColourButton(button, kPortraitBack);
        button.GetComponent<engine::Image>()->cornerRadius = 18;
        ui::Layout(button)
            .Place({0.5f, 0}, {176, 236}, {x, 164})
            .PlaceUpright({0.5f, 0}, {148, 198}, {uprightX, 147});
        GameObject& portrait =
            ui::MakeImage(button, "portrait" + index, Color{1, 1, 1, 1}, BrawlerPortrait(i));
        portrait.GetComponent<engine::Image>()->raycastTarget = false;
        ui::Layout(portrait)
            .Place({0.5f, 0}, {160, 160}, {0, 10})
            .PlaceUpright({0.5f, 0}, {132, 132}, {0, 8});
        GameObject& name = ui::MakeText(button, "name" + index, std::string(kLooks[i].name), 26,
                                        TextAnchor::MiddleCenter, kTheme.title);
        TextOf(name).bold = true;
        TextOf(name).uprightFontSize = 22;
        ui::Layout(name)
            .Place({0.5f, 1}, {170, 44}, {0, -12})
            .PlaceUpright({0.5f, 1}, {144, 40}, {0, -10});
        chooseManager.sprites.emplace_back(&portrait);
        chooseManager.character_selected_images.emplace_back(ring.GetComponent<engine::Image>());
    }

    GameObject& stage = ui::MakeDecoration(chooser, "chosenStage", kPortraitBack, 24);
    ui::Layout(stage)
        .Place({0.5f, 0}, {330, 400}, {320, 150})
        .PlaceUpright({0.5f, 0}, {300, 380}, {0, 404});
    GameObject& large = ui::MakeImage(stage, "characterImg", Color{1, 1, 1, 1});
    large.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Layout(large)
        .Place({0.5f, 0}, {300, 300}, {0, 14})
        .PlaceUpright({0.5f, 0}, {270, 270}, {0, 12});
    GameObject& chosenName =
        ui::MakeText(stage, "txtCharacterName", "", 36, TextAnchor::MiddleCenter, kGold);
    TextOf(chosenName).bold = true;
    TextOf(chosenName).uprightFontSize = 32;
    ui::Layout(chosenName)
        .Place({0.5f, 1}, {300, 60}, {0, -16})
        .PlaceUpright({0.5f, 1}, {280, 54}, {0, -14});
    chooseManager.characterImg = large.GetComponent<engine::Image>();
    chooseManager.txtCharacterName = chosenName.GetComponent<engine::Text>();

    ui::Layout(
        Hint(chooser, "chooserHint", "Your fighter's look, as every device will see it.", 21, 19))
        .Place({0.5f, 0}, {560, 40}, {-190, 424})
        .PlaceUpright({0.5f, 0}, {460, 30}, {0, 362});
    BackControls(chooser, "btnChooseBack", {-190, 500}, 804);
    screens.uiChooseCharacter = chooser;
}

// The new-game and join screens: a name field and the control that starts or joins a game.
struct NameScreen {
    const char* name;
    const char* title;
    const char* hint;
    const char* field;
    const char* action;
    const char* actionLabel;
    const char* back;
    void (CanvasManager::*act)();
};

GameObject& BuildNameScreen(GameObject& lobby, const NameScreen& names,
                            engine::Ref<engine::InputField>& field) {
    GameObject& screen = ui::MakeOverlay(lobby, names.name);
    Card(screen, {640, 560}, 80, {516, 610}, 80, 180, 174);
    PlaceTop(Title(screen, names.title, 52, 46), {560, 72}, 94, {480, 68}, 96);
    PlaceTop(Hint(screen, "screenHint", names.hint, 21, 20), {540, 56}, 196, {460, 84}, 196);

    GameObject& label = Hint(screen, "nameLabel", "Your name", 20, 20);
    TextOf(label).alignment = TextAnchor::MiddleLeft;
    PlaceTop(label, {480, 28}, 268, {440, 28}, 300);
    GameObject& input = ui::MakeInputField(screen, names.field, "Fighter", 28);
    PlaceTop(input, {480, 60}, 300, {440, 64}, 334);
    field = input.GetComponent<engine::InputField>();

    const auto act = names.act;
    PlaceTop(Button(screen, names.action, names.actionLabel,
                    OnScreens([act](CanvasManager& s) { (s.*act)(); }), 32, kFightButton),
             {360, 78}, 390, {440, 84}, 434);
    BackControls(screen, names.back, {0, 490}, 540);
    return screen;
}

}  // namespace

void PlaceTop(GameObject& widget, Vec2 size, float y, Vec2 uprightSize, float uprightY) {
    ui::Layout(widget)
        .Place({0.5f, 0}, size, {0, y})
        .PlaceUpright({0.5f, 0}, uprightSize, {0, uprightY});
}

void BuildMenus(GameObject& canvas, CanvasManager& screens) {
    // The menu screens sit inside the lobby frame: the game hides the frame and leaves each
    // menu's own flag as it was, and no menu shows over the fight.
    GameObject& lobby = BuildLobbyFrame(canvas, screens);
    BuildMainMenu(lobby, screens);
    BuildChooser(lobby, canvas, screens);
    screens.uiNewGame = BuildNameScreen(
        lobby,
        {"uiNewGame", "New game", "Start the game on this device; the others join it from theirs.",
         "inputHostName", "StartServer", "Start server", "btnNewGameBack",
         &CanvasManager::StartServer},
        screens.inputHostName);
    screens.uijoin = BuildNameScreen(
        lobby,
        {"uijoin", "Join game", "Join the game that a device on this network has started.",
         "inputLogin", "Join", "Join", "btnJoinBack", &CanvasManager::Join},
        screens.inputLogin);
}

}  // namespace GangFighter
