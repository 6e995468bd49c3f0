#include "shooter2d/ShooterLobby.h"

#include "World.h"
#include "shooter2d/ButtonChooseManager.h"
#include "shooter2d/GunnerPreview.h"
#include "shooter2d/ShooterCanvasManager.h"
#include "shooter2d/ShooterTheme.h"
#include "ui/Screens.h"

namespace Shooter2D {

const char* const kControlsText =
    "Run: A/D or Left/Right. Fly: W/S or Up/Down.\n"
    "Jump: J or the pad's south button.\n"
    "Shoot: Space or the pad's west button.";

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

constexpr const char* kLobbyHint =
    "Two players on one network. Press Play on both devices: the first hosts, the second joins.";

engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

ShooterCanvasManager* Screens() {
    return ShooterCanvasManager::instance.get();
}

// The carousel's arrows: a click, then a step through the gunners.
void Step(void (ButtonChooseManager::*step)()) {
    if (ShooterCanvasManager* screens = Screens()) screens->PlayClick();
    if (ButtonChooseManager* carousel = ButtonChooseManager::instance.get()) (carousel->*step)();
}

void BuildCarousel(GameObject& canvas, GameObject& lobby, ShooterCanvasManager& screens) {
    // The frame draws nothing: the stage's camera shows the figure through it.
    GameObject& frame = ui::MakeGroup(lobby, "previewFrame");
    ui::Layout(frame)
        .Place({0, 0}, {420, 440}, {750, 70})
        .PlaceUpright({0.5f, 0}, {300, 280}, {0, 72});
    ui::Layout(ui::MakeDecoration(lobby, "previewFloor", kStage, 10))
        .Place({0, 0}, {260, 20}, {830, 482})
        .PlaceUpright({0.5f, 0}, {200, 16}, {0, 336});

    GameObject& name =
        ui::MakeText(lobby, "txtCharName", "", 30, TextAnchor::MiddleCenter, kTheme.title);
    TextOf(name).bold = true;
    TextOf(name).uprightFontSize = 28;
    ui::Layout(name)
        .Place({0, 0}, {300, 50}, {810, 540})
        .PlaceUpright({0.5f, 0}, {260, 46}, {0, 362});

    GameObject& prev = ui::MakeButton(
        lobby, "btnPrevAvatar", "<", [] { Step(&ButtonChooseManager::PrevAvatar); }, 40);
    GameObject& next = ui::MakeButton(
        lobby, "btnNextAvatar", ">", [] { Step(&ButtonChooseManager::NextAvatar); }, 40);
    for (GameObject* arrow : {&prev, &next}) {
        ui::ColourButton(*arrow, kSteelButton);
        arrow->GetComponent<engine::Image>()->cornerRadius = 38;
    }
    ui::Layout(prev)
        .Place({0, 0}, {76, 76}, {722, 527})
        .PlaceUpright({0.5f, 0}, {70, 70}, {-190, 350});
    ui::Layout(next)
        .Place({0, 0}, {76, 76}, {1122, 527})
        .PlaceUpright({0.5f, 0}, {70, 70}, {190, 350});

    GunnerPreview& preview =
        BuildGunnerPreview(canvas.world(), *frame.GetComponent<engine::RectTransform>());
    ButtonChooseManager& carousel = canvas.AddComponent<ButtonChooseManager>();
    carousel.charAnim = preview.animator;
    carousel.txtCharName = name.GetComponent<engine::Text>();
    carousel.nextButton = next;
    carousel.prevButton = prev;
    screens.lobbyStage = preview.gameObject();
}

}  // namespace

void BuildLobby(GameObject& canvas, ShooterCanvasManager& screens) {
    GameObject& lobby = ui::MakeOverlay(canvas, "HUDLobby");
    // Takes the pointer from the on-screen buttons, which stay shown below the lobby after a
    // game; it draws nothing, so the stage's camera paints the lobby's background.
    ui::MakeImage(lobby, "lobbyBlocker", engine::Color{0, 0, 0, 0});

    GameObject& card = ui::MakeDecoration(lobby, "Card", kTheme.card, 24);
    ui::Layout(card)
        .Place({0, 0}, {640, 640}, {40, 40})
        .PlaceUpright({0.5f, 1}, {516, 520}, {0, -12});

    GameObject& title = ui::MakeTitle(lobby, kTheme, "2D Shooter", 56);
    TextOf(title).uprightFontSize = 44;
    ui::Layout(title)
        .Place({0, 0}, {580, 72}, {70, 64})
        .PlaceUpright({0.5f, 0}, {500, 56}, {0, 14});

    GameObject& hint = ui::MakeHint(lobby, kTheme, kLobbyHint, 21);
    TextOf(hint).uprightFontSize = 19;
    ui::Layout(hint)
        .Place({0, 0}, {560, 56}, {80, 140})
        .PlaceUpright({0.5f, 0}, {480, 60}, {0, 440});

    GameObject& label = ui::MakeHint(lobby, kTheme, "Your name", 20, "nameLabel");
    TextOf(label).uprightFontSize = 19;
    TextOf(label).alignment = TextAnchor::MiddleLeft;
    ui::Layout(label)
        .Place({0, 0}, {560, 28}, {80, 212})
        .PlaceUpright({0.5f, 0}, {480, 26}, {0, 506});

    GameObject& field = ui::MakeInputField(lobby, "inputLogin", "Player", 28);
    ui::Layout(field)
        .Place({0, 0}, {560, 60}, {80, 244})
        .PlaceUpright({0.5f, 0}, {480, 58}, {0, 534});
    screens.inputLogin = field.GetComponent<engine::InputField>();

    GameObject& status = ui::MakeStatusLine(lobby, kTheme, "txtSearchServerStatus", "", 24);
    TextOf(status).uprightFontSize = 22;
    ui::Layout(status)
        .Place({0, 0}, {560, 40}, {80, 316})
        .PlaceUpright({0.5f, 0}, {480, 56}, {0, 600});
    screens.txtSearchServerStatus = status.GetComponent<engine::Text>();

    GameObject& play = ui::MakeButton(
        lobby, "btnPlay", "Play",
        [] {
            if (ShooterCanvasManager* s = Screens()) s->Play();
        },
        34);
    ui::ColourButton(play, kPlayButton);
    play.GetComponent<engine::Image>()->cornerRadius = 14;
    ui::Layout(play)
        .Place({0, 0}, {320, 84}, {200, 370})
        .PlaceUpright({0.5f, 0}, {400, 80}, {0, 664});

    GameObject& controls = ui::MakeHint(lobby, kTheme, kControlsText, 18, "controlsHint");
    TextOf(controls).uprightFontSize = 19;
    ui::Layout(controls)
        .Place({0, 0}, {580, 110}, {70, 470})
        .PlaceUpright({0.5f, 0}, {480, 130}, {0, 756});

    ui::Layout(ui::MakeBackHint(lobby, kTheme, "Esc: leave"))
        .Place({0, 0}, {560, 30}, {80, 630})
        .PlaceUpright({0.5f, 1}, {480, 30}, {0, -24});

    BuildCarousel(canvas, lobby, screens);
    screens.HUDLobby = lobby;
}

}  // namespace Shooter2D
