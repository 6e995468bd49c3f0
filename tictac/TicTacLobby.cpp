#include "tictac/TicTacLobby.h"

#include <string>

#include "Transform.h"
#include "tictac/LastGameView.h"
#include "tictac/TicTacCanvasManager.h"
#include "tictac/TicTacNetworkManager.h"
#include "tictac/TicTacPictures.h"
#include "tictac/TicTacTheme.h"
#include "tictac/TicTacToeServer.h"
#include "ui/Screens.h"

namespace TicTac {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

constexpr const char* kLobbyHint =
    "One device presses Create server. Then both players press Join game: the first to join "
    "plays O and moves first. Three in a row wins.";

// Landscape: the lobby's own widgets in a left column, the last game in a right one. Upright:
// one column. Offsets are from the card's top centre.
constexpr Vec2 kCardSize{1120, 620};
constexpr float kLeftColumnX = -230;
constexpr float kLeftColumnWidth = 600;
constexpr float kRightColumnX = 315;
constexpr float kUprightWidth = 470;
constexpr Vec2 kPanelSize{400, 380};
const Color kPanelColour = Color::Rgb(23, 29, 47);

engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

// A button's label is its child "Text"; upright, it is a little smaller to fit a half-width
// button.
void FitLabelUpright(GameObject& button) {
    for (engine::Transform* child : button.transform().children()) {
        if (auto* label = child->gameObject().GetComponent<engine::Text>())
            label->uprightFontSize = 27;
    }
}

void BuildMiniBoard(GameObject& panel, LastGameView& view) {
    const float side = LastGameView::kBoardSize;
    GameObject& board = ui::MakeGroup(panel, "lastBoard");
    ui::Layout(board).Place({0.5f, 0.0f}, {side, side}, {0, 68});
    const float step = LastGameView::kCellSize + LastGameView::kCellGap;
    for (int k = 0; k < 9; ++k) {
        GameObject& cell =
            ui::MakePanel(board, "lastBoard_" + std::to_string(k), Pictures::kCellFace, 10.0f);
        cell.GetComponent<engine::Image>()->raycastTarget = false;
        ui::Layout(cell).Place(
            {0, 0}, {LastGameView::kCellSize, LastGameView::kCellSize},
            {static_cast<float>(k % 3) * step, static_cast<float>(k / 3) * step});
        engine::Text& mark = cell.AddComponent<engine::Text>();
        mark.fontSize = 46;
        mark.bold = true;
        view.cells.emplace_back(mark);
    }
    // Over the cells, so that the bar runs across their marks.
    GameObject& line = ui::MakeImage(board, "lastBoardLine", Color{1, 1, 1, 1});
    line.GetComponent<engine::Image>()->raycastTarget = false;
    view.line = line;
}

void BuildLastGame(GameObject& card, TicTacCanvasManager& screens) {
    GameObject& panel = ui::MakeDecoration(card, "lastGame", kPanelColour, 16.0f);
    ui::Layout(panel)
        .Place({0.5f, 0.0f}, kPanelSize, {kRightColumnX, 110})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, kPanelSize.y}, {0, 424});
    LastGameView& view = panel.AddComponent<LastGameView>();

    GameObject& caption = ui::MakeText(panel, "lastGameCaption", "No game finished yet", 26,
                                       TextAnchor::MiddleCenter, kTheme.title);
    TextOf(caption).bold = true;
    ui::Layout(caption).Place({0.5f, 0.0f}, {384, 40}, {0, 16});
    view.caption = TextOf(caption);

    BuildMiniBoard(panel, view);

    GameObject& score =
        ui::MakeText(panel, "txtSessionScore", "", 26, TextAnchor::MiddleCenter, kTheme.title);
    // Two lines' room: long tallies wrap after the opponent.
    ui::Layout(score).Place({0.5f, 0.0f}, {384, 70}, {0, 294});
    view.score = TextOf(score);
    screens.lastGame = view;
}

}  // namespace

void BuildLobby(GameObject& canvas, TicTacCanvasManager& screens) {
    GameObject& lobby = ui::MakeOverlay(canvas, "HUDLobby");
    GameObject& card = ui::MakeCard(lobby, kTheme, kCardSize, 22);
    ui::Layout(card).StretchUpright(16);

    GameObject& title = ui::MakeTitle(card, kTheme, "Tic-tac-toe", 58);
    TextOf(title).uprightFontSize = 48;
    ui::Layout(title)
        .Place({0.5f, 0.0f}, {kLeftColumnWidth, 76}, {kLeftColumnX, 34})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, 64}, {0, 22});

    GameObject& hint = ui::MakeHint(card, kTheme, kLobbyHint, 24);
    TextOf(hint).uprightFontSize = 22;
    ui::Layout(hint)
        .Place({0.5f, 0.0f}, {kLeftColumnWidth, 120}, {kLeftColumnX, 118})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, 130}, {0, 92});

    GameObject& status = ui::MakeStatusLine(card, kTheme, "txtSearchServerStatus", "", 28);
    TextOf(status).uprightFontSize = 26;
    ui::Layout(status)
        .Place({0.5f, 0.0f}, {kLeftColumnWidth, 44}, {kLeftColumnX, 250})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, 40}, {0, 230});
    screens.txtSearchServerStatus = status.GetComponent<engine::Text>();

    GameObject& hostLeft =
        ui::MakeText(card, "txtHostLeft", "", 24, TextAnchor::MiddleCenter, kNotice);
    ui::Layout(hostLeft)
        .Place({0.5f, 0.0f}, {kLeftColumnWidth, 36}, {kLeftColumnX, 296})
        .PlaceUpright({0.5f, 0.0f}, {kUprightWidth, 34}, {0, 272});
    screens.txtHostLeft = TextOf(hostLeft);

    GameObject& host = ui::MakeButton(
        card, "btnCreateServer", "Create server",
        [] {
            if (auto* server = TicTacToeServerModule::TicTacToeServer::instance.get())
                server->CreateServer();
        },
        30);
    ui::ColourButton(host, kHostButton);
    FitLabelUpright(host);
    ui::Layout(host)
        .Place({0.5f, 0.0f}, {290, 86}, {kLeftColumnX - 155, 356})
        .PlaceUpright({0.5f, 0.0f}, {225, 80}, {-122, 318});

    GameObject& join = ui::MakeButton(
        card, "btnJoin", "Join game",
        [] {
            if (TicTacNetworkManager* manager = TicTacNetworkManager::instance.get())
                manager->EmitJoinGame();
        },
        30);
    FitLabelUpright(join);
    ui::Layout(join)
        .Place({0.5f, 0.0f}, {290, 86}, {kLeftColumnX + 155, 356})
        .PlaceUpright({0.5f, 0.0f}, {225, 80}, {122, 318});

    BuildLastGame(card, screens);

    GameObject& log = ui::MakeHint(card, kTheme, "", 20, "txtLog");
    ui::Layout(log)
        .Place({0.5f, 1.0f}, {kLeftColumnWidth, 34}, {kLeftColumnX, -70})
        .PlaceUpright({0.5f, 1.0f}, {kUprightWidth, 34}, {0, -66});
    screens.txtLog = log.GetComponent<engine::Text>();

    ui::Layout(ui::MakeBackHint(card, kTheme, "Esc: leave"))
        .Place({0.5f, 1.0f}, {1040, 34}, {0, -22})
        .PlaceUpright({0.5f, 1.0f}, {kUprightWidth, 34}, {0, -22});
    screens.HUDLobby = lobby;
}

}  // namespace TicTac
