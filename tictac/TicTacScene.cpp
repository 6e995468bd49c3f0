#include "tictac/TicTacScene.h"

#include <string>

#include "UDPComponent.h"
#include "World.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "tictac/BoardManager.h"
#include "tictac/CustomButtonEvent.h"
#include "tictac/ScreenFit.h"
#include "tictac/TicTacCanvasManager.h"
#include "tictac/TicTacNetworkManager.h"
#include "tictac/TicTacPictures.h"
#include "tictac/TicTacToeServer.h"
#include "tictac/Tile.h"
#include "ui/UiBuilder.h"

namespace TicTac {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
namespace ui = engine::ui;

const Color kCard = Color::Rgb(30, 37, 58);
const Color kTitleColour = Color::Rgb(246, 248, 255);
const Color kHintColour = Color::Rgb(184, 194, 218);
const Color kStatusColour = Color::Rgb(112, 220, 156);
const Color kShade{0.0f, 0.0f, 0.0f, 0.62f};
const Color kHostButton = Color::Rgb(44, 150, 104);

constexpr float kCellSize = 150.0f;
constexpr float kCellGap = 14.0f;

constexpr const char* kLobbyHint =
    "One device presses Create server. Then both players press Join game: the first to join "
    "plays O and moves first. Three in a row wins.";

// A screen-wide layer inside the canvas, shown or hidden as a whole.
GameObject& MakeOverlay(GameObject& parent, const char* name) {
    GameObject& overlay = ui::MakeGroup(parent, name);
    overlay.AddComponent<engine::Canvas>();
    return overlay;
}

GameObject& MakeDecoration(GameObject& parent, const char* name, Color colour, float radius = 0) {
    GameObject& panel = ui::MakePanel(parent, name, colour, radius);
    panel.GetComponent<engine::Image>()->raycastTarget = false;
    return panel;
}

void ColourButton(GameObject& button, Color normal) {
    auto* b = button.GetComponent<engine::Button>();
    b->normalColor = normal;
    b->highlightedColor = engine::Lerp(normal, Color{1, 1, 1, 1}, 0.18f);
    b->pressedColor = engine::Lerp(normal, Color{0, 0, 0, 1}, 0.25f);
}

void BuildLobby(GameObject& canvas, TicTacCanvasManager& screens) {
    GameObject& lobby = MakeOverlay(canvas, "HUDLobby");
    GameObject& card = MakeDecoration(lobby, "Card", kCard, 22);
    ui::Layout(card).Place({0.5f, 0.5f}, {860, 600});

    GameObject& title =
        ui::MakeText(card, "Title", "Tic-tac-toe", 58, TextAnchor::MiddleCenter, kTitleColour);
    title.GetComponent<engine::Text>()->bold = true;
    ui::Layout(title).Place({0.5f, 0.0f}, {760, 76}, {0, 30});

    GameObject& hint =
        ui::MakeText(card, "Hint", kLobbyHint, 24, TextAnchor::MiddleCenter, kHintColour);
    ui::Layout(hint).Place({0.5f, 0.0f}, {740, 110}, {0, 116});

    GameObject& status = ui::MakeText(card, "txtSearchServerStatus", "", 28,
                                      TextAnchor::MiddleCenter, kStatusColour);
    ui::Layout(status).Place({0.5f, 0.0f}, {760, 50}, {0, 250});
    screens.txtSearchServerStatus = status.GetComponent<engine::Text>();

    GameObject& host = ui::MakeButton(
        card, "btnCreateServer", "Create server",
        [] {
            if (auto* server = TicTacToeServerModule::TicTacToeServer::instance.get())
                server->CreateServer();
        },
        30);
    ColourButton(host, kHostButton);
    ui::Layout(host).Place({0.5f, 0.0f}, {320, 86}, {-180, 340});

    GameObject& join = ui::MakeButton(
        card, "btnJoin", "Join game",
        [] {
            if (TicTacNetworkManager* manager = TicTacNetworkManager::instance.get())
                manager->EmitJoinGame();
        },
        30);
    ui::Layout(join).Place({0.5f, 0.0f}, {320, 86}, {180, 340});

    GameObject& log = ui::MakeText(card, "txtLog", "", 20, TextAnchor::MiddleCenter, kHintColour);
    ui::Layout(log).Place({0.5f, 1.0f}, {760, 34}, {0, -70});
    screens.txtLog = log.GetComponent<engine::Text>();

    GameObject& back =
        ui::MakeText(card, "BackHint", "Esc: leave", 20, TextAnchor::MiddleCenter, kHintColour);
    ui::Layout(back).Place({0.5f, 1.0f}, {760, 34}, {0, -26});
    screens.HUDLobby = lobby;
}

GameObject& BuildCell(GameObject& boardObject, BoardManager& board, int row, int column) {
    const std::string name = "tile_" + std::to_string(row) + "_" + std::to_string(column);
    GameObject& cell =
        ui::MakeImage(boardObject, name, Color{1, 1, 1, 1}, board.spriteEmptyTilePref);
    auto& button = cell.AddComponent<engine::Button>();
    button.AddListener([] {
        if (BoardManager* b = BoardManager::instance.get()) b->ProcessMove();
    });
    // The button tints the cell's picture: white shows it as drawn.
    button.normalColor = Color{1, 1, 1, 1};
    button.highlightedColor = Color::Rgb(214, 226, 255);
    button.pressedColor = Color::Rgb(168, 180, 214);

    Tile& tile = cell.AddComponent<Tile>();
    tile.i = row;
    tile.j = column;
    tile.tileType = Tile::TileType::NONE;
    cell.AddComponent<engine::EventTrigger>();
    cell.AddComponent<CustomButtonEvent>();

    const float step = kCellSize + kCellGap;
    ui::Layout(cell).Place({0.0f, 0.0f}, {kCellSize, kCellSize},
                           {static_cast<float>(column) * step, static_cast<float>(row) * step});
    return cell;
}

void BuildGameScreen(GameObject& canvas, TicTacCanvasManager& screens) {
    GameObject& game = MakeOverlay(canvas, "gameCanvas");

    GameObject& header =
        ui::MakeText(game, "txtHeader", "", 40, TextAnchor::MiddleCenter, kTitleColour);
    header.GetComponent<engine::Text>()->bold = true;
    ui::Layout(header).Place({0.5f, 0.0f}, {900, 64}, {0, 18});
    screens.txtHeader = header.GetComponent<engine::Text>();

    const float boardSize = 3 * kCellSize + 2 * kCellGap;
    GameObject& boardObject = ui::MakeGroup(game, kBoardObject);
    ui::Layout(boardObject).Place({0.5f, 0.5f}, {boardSize, boardSize}, {0, 0});
    BoardManager& board = boardObject.AddComponent<BoardManager>();
    board.spriteEmptyTilePref = Pictures::EmptyCell();
    board.spriteSquareTilePref = Pictures::SquareCell();
    board.spriteXTilePref = Pictures::XCell();
    for (int row = 0; row < BoardManager::kSize; ++row) {
        for (int column = 0; column < BoardManager::kSize; ++column)
            board.tiles.emplace_back(BuildCell(boardObject, board, row, column));
    }

    GameObject& footer =
        ui::MakeText(game, "txtFooter", "", 32, TextAnchor::MiddleCenter, kStatusColour);
    ui::Layout(footer).Place({0.5f, 1.0f}, {900, 84}, {0, -14});
    screens.txtFooter = footer.GetComponent<engine::Text>();
    screens.gameCanvas = game;
}

void BuildLoadingImage(GameObject& canvas, TicTacCanvasManager& screens) {
    GameObject& loading = MakeOverlay(canvas, "loadingImg");
    // The lobby below stays pressable: its buttons tell the player what is missing.
    MakeDecoration(loading, "Shade", kShade);
    GameObject& spinner = ui::MakeImage(loading, "Spinner", Color{1, 1, 1, 1}, Pictures::Spinner());
    spinner.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Layout(spinner).Place({0.5f, 0.5f}, {110, 110}, {0, -30});
    GameObject& label = ui::MakeText(loading, "LoadingText", "Please wait...", 26);
    ui::Layout(label).Place({0.5f, 0.5f}, {420, 44}, {0, 60});
    screens.loadingImg = loading;
}

void BuildAlertDialog(GameObject& canvas, TicTacCanvasManager& screens) {
    GameObject& dialog = MakeOverlay(canvas, "alertgameDialog");
    ui::MakePanel(dialog, "Shade", kShade);  // takes the pointer, so nothing below is pressed
    GameObject& box = ui::MakePanel(dialog, "DialogBox", Pictures::kDialogBox, 20);
    ui::Layout(box).Place({0.5f, 0.5f}, {640, 300});
    GameObject& message = ui::MakeText(box, "alertDialogText", "", 38, TextAnchor::MiddleCenter,
                                       Pictures::kDialogText);
    message.GetComponent<engine::Text>()->bold = true;
    ui::Layout(message).Place({0.5f, 0.0f}, {580, 150}, {0, 30});
    GameObject& close = ui::MakeButton(
        box, "btnCloseAlert", "OK",
        [] {
            if (TicTacCanvasManager* s = TicTacCanvasManager::instance.get()) s->CloseAlertDialog();
        },
        30);
    ui::Layout(close).Place({0.5f, 1.0f}, {220, 70}, {0, -30});
    screens.alertgameDialog = dialog;
    screens.alertDialogText = message.GetComponent<engine::Text>();
}

}  // namespace

void BuildTicTacScene(engine::World& world) {
    // Awake waits for the end of the build, so the fields set below are in place when it runs.
    world.BeginBuild();
    GameObject& canvas = ui::MakeCanvas(world, kCanvasObject);
    TicTacCanvasManager& screens = canvas.AddComponent<TicTacCanvasManager>();
    canvas.AddComponent<engine::AudioSource>();
    canvas.AddComponent<ScreenFit>();
    screens.currentMenu = 0;
    screens.buttonSound = engine::ClipSynth::Click("tictac.button");
    screens.victorySound = engine::ClipSynth::Win("tictac.victory");
    screens.fallSound = engine::ClipSynth::Lose("tictac.fall");
    MakeDecoration(canvas, "Background", Pictures::kBackground);
    BuildLobby(canvas, screens);
    BuildGameScreen(canvas, screens);
    BuildLoadingImage(canvas, screens);
    BuildAlertDialog(canvas, screens);

    // The endpoint comes last: at quit its own step closes the sockets, after the manager has
    // sent its leave message and the server has told the players that the host is leaving.
    GameObject& network = world.CreateObject(kNetworkObject);
    network.AddComponent<TicTacNetworkManager>().playerType = PlayerType::X;
    network.AddComponent<TicTacToeServerModule::TicTacToeServer>();
    network.AddComponent<UDPComponent>();
    world.EndBuild();
}

}  // namespace TicTac
