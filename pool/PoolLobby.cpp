#include "pool/PoolLobby.h"

#include <string>

#include "pool/PoolBallPictures.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolTheme.h"
#include "ui/Screens.h"

namespace Pool {

const char* const kHowToPlayText =
    "Groups: the first player to join plays the solids (1–7) and breaks; the second plays the "
    "stripes (9–15). The black 8 comes last.\n"
    "Turns: you keep the turn when the first ball you pocket in a shot is one of yours, or the "
    "black. It passes when nothing falls, or when the first ball to fall is your "
    "opponent's.\n"
    "Cue ball: pocket it and it returns to its spot.\n"
    "The black: pocket it once all seven of yours are down and you win; pocket it earlier and "
    "you lose.\n"
    "Aim: drag on the cue to turn it around the cue ball. The line and circle show where the "
    "cue ball first meets a ball or a cushion.\n"
    "Shoot: pull the power bar down, further for a harder shot, and let go.\n"
    "Keys: Left/Right or A/D aim (Shift finer), Down/S pulls the bar and Up/W lets it back, "
    "Space or Return strikes, C concedes. Gamepad: stick or d-pad aims and pulls, A strikes, Y "
    "or a shoulder concedes.\n"
    "Concede: gives this game to your opponent, after a question. After a game, both press Play "
    "for the next.";

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

constexpr const char* kLobbyHint =
    "Two players on one network. Press Play on both devices: the first to press hosts the "
    "table, the first to join plays the solids and breaks.";

constexpr Vec2 kCardSize{980, 600};
constexpr float kColumnWidth = 900;
constexpr float kUprightWidth = 470;

engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

// Fifteen balls in a row, as a rack seen from the side: the lobby says at once what it is.
void BuildBallRow(GameObject& card) {
    constexpr float kBall = 40, kGap = 6;
    constexpr float kUprightBall = 28, kUprightGap = 3;
    GameObject& row = ui::MakeGroup(card, "lobbyBalls");
    ui::Layout(row)
        .Place({0.5f, 0.0f}, {15 * kBall + 14 * kGap, kBall}, {0, 124})
        .PlaceUpright({0.5f, 0.0f}, {15 * kUprightBall + 14 * kUprightGap, kUprightBall}, {0, 100});
    for (int n = 1; n <= 15; ++n) {
        GameObject& ball = ui::MakeImage(row, "lobbyBall" + std::to_string(n),
                                         engine::Color{1, 1, 1, 1}, BallPictures::Ball(n));
        ball.GetComponent<engine::Image>()->raycastTarget = false;
        const auto k = static_cast<float>(n - 1);
        ui::Layout(ball)
            .Place({0, 0}, {kBall, kBall}, {k * (kBall + kGap), 0})
            .PlaceUpright({0, 0}, {kUprightBall, kUprightBall},
                          {k * (kUprightBall + kUprightGap), 0});
    }
}

}  // namespace

void BuildLobby(GameObject& canvas, PoolCanvasManager& screens) {
    GameObject& lobby = ui::MakeOverlay(canvas, "HUDLobby");
    // The lobby hides the table; the game screen lets it show.
    ui::MakeScreenBackground(lobby, kTheme);
    GameObject& card = ui::MakeCard(lobby, kTheme, kCardSize, 22);
    ui::Layout(card).StretchUpright(16);

    GameObject& title = ui::MakeTitle(card, kTheme, "Eight-ball pool", 58);
    TextOf(title).uprightFontSize = 46;
    ui::Layout(title)
        .Place({0.5f, 0.0f}, {kColumnWidth, 76}, {0, 34})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, 64}, {0, 24});

    BuildBallRow(card);

    GameObject& hint = ui::MakeHint(card, kTheme, kLobbyHint, 25);
    TextOf(hint).uprightFontSize = 22;
    ui::Layout(hint)
        .Place({0.5f, 0.0f}, {kColumnWidth - 100, 90}, {0, 190})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, 150}, {0, 150});

    GameObject& status = ui::MakeStatusLine(card, kTheme, "txtSearchServerStatus", "", 28);
    TextOf(status).uprightFontSize = 24;
    ui::Layout(status)
        .Place({0.5f, 0.0f}, {kColumnWidth, 44}, {0, 294})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, 70}, {0, 316});
    screens.txtSearchServerStatus = status.GetComponent<engine::Text>();

    GameObject& play = ui::MakeButton(
        card, "play", "Play",
        [] {
            if (PoolCanvasManager* s = PoolCanvasManager::instance.get()) s->Play();
        },
        32);
    ui::ColourButton(play, kPlayButton);
    ui::Layout(play)
        .Place({0.5f, 0.0f}, {300, 86}, {-165, 372})
        .PlaceUpright({0.5f, 0.0f}, {400, 84}, {0, 420});

    GameObject& howTo = ui::MakeButton(
        card, "howto", "How to play",
        [] {
            if (PoolCanvasManager* s = PoolCanvasManager::instance.get()) s->OpenHowToPlayPanel();
        },
        30);
    ui::ColourButton(howTo, kWoodButton);
    ui::Layout(howTo)
        .Place({0.5f, 0.0f}, {300, 86}, {165, 372})
        .PlaceUpright({0.5f, 0.0f}, {400, 84}, {0, 528});

    ui::Layout(ui::MakeBackHint(card, kTheme, "Esc: leave"))
        .Place({0.5f, 1.0f}, {kColumnWidth, 34}, {0, -22})
        .PlaceUpright({0.5f, 1.0f}, {kUprightWidth, 34}, {0, -40});
    screens.HUDLobby = lobby;
}

void BuildHowToPlayPanel(GameObject& canvas, PoolCanvasManager& screens) {
    const ui::ShadedBox shaded = ui::MakeShadedBox(canvas, "howToPlayPanel", kTheme, "HowToBox",
                                                   kTheme.card, 20.0f, {1060, 660});
    ui::Layout(shaded.box).PlaceUpright({0.5f, 0.5f}, {512, 928});

    GameObject& title = ui::MakeTitle(shaded.box, kTheme, "How to play", 40);
    TextOf(title).uprightFontSize = 34;
    ui::Layout(title)
        .Place({0.5f, 0.0f}, {1000, 56}, {0, 18})
        .PlaceUpright({0.5f, 0.0f}, {480, 48}, {0, 16});

    GameObject& rules = ui::MakeText(shaded.box, "howToText", kHowToPlayText, 23,
                                     TextAnchor::UpperLeft, kTheme.text);
    TextOf(rules).uprightFontSize = 20;
    ui::Layout(rules)
        .Place({0.5f, 0.0f}, {1000, 480}, {0, 84})
        .PlaceUpright({0.5f, 0.0f}, {480, 730}, {0, 74});

    GameObject& close = ui::MakeButton(
        shaded.box, "btnCloseHowTo", "Got it",
        [] {
            if (PoolCanvasManager* s = PoolCanvasManager::instance.get()) s->closeHowToPlayPanel();
        },
        28);
    ui::ColourButton(close, kPlayButton);
    ui::Layout(close)
        .Place({0.5f, 1.0f}, {240, 68}, {0, -22})
        .PlaceUpright({0.5f, 1.0f}, {260, 72}, {0, -22});
    shaded.layer.SetActive(false);
    screens.howToPlayPanel = shaded.layer;
}

}  // namespace Pool
