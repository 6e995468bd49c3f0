#include "tictac/TicTacScene.h"

#include <string>

#include "UDPComponent.h"
#include "World.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "tictac/BoardManager.h"
#include "tictac/CustomButtonEvent.h"
#include "tictac/TicTacCanvasManager.h"
#include "tictac/TicTacLobby.h"
#include "tictac/TicTacNetworkManager.h"
#include "tictac/TicTacPictures.h"
#include "tictac/TicTacTheme.h"
#include "tictac/TicTacToeServer.h"
#include "tictac/Tile.h"
#include "ui/Screens.h"

namespace TicTac {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
namespace ui = engine::ui;

constexpr float kCellSize = 150.0f;
constexpr float kCellGap = 14.0f;
// Upright, the header and footer take the canvas's width less a margin.
constexpr float kUprightLineWidth = 500.0f;

GameObject& BuildCell(GameObject& boardObject, BoardManager& board, int row, int column) {
    const std::string name = "tile_" + std::to_string(row) + "_" + std::to_string(column);
    GameObject& cell =
        ui::MakeImage(boardObject, name, Color{1, 1, 1, 1}, board.spriteEmptyTilePref);
    auto& button = cell.AddComponent<engine::Button>();
    // A press from the keys or a pad has no pointer-down to name the cell, so the button
    // names it too.
    button.AddListener([row, column] {
        if (BoardManager* b = BoardManager::instance.get()) {
            b->current_i = row;
            b->current_j = column;
            b->ProcessMove();
        }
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
    GameObject& game = ui::MakeOverlay(canvas, "gameCanvas");

    GameObject& header =
        ui::MakeText(game, "txtHeader", "", 40, TextAnchor::MiddleCenter, kTheme.title);
    header.GetComponent<engine::Text>()->bold = true;
    ui::Layout(header)
        .Place({0.5f, 0.0f}, {900, 64}, {0, 18})
        .PlaceUpright({0.5f, 0.0f}, {kUprightLineWidth, 64}, {0, 90});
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
        ui::MakeText(game, "txtFooter", "", 32, TextAnchor::MiddleCenter, kTheme.status);
    ui::Layout(footer)
        .Place({0.5f, 1.0f}, {900, 84}, {0, -14})
        .PlaceUpright({0.5f, 1.0f}, {kUprightLineWidth, 96}, {0, -90});
    screens.txtFooter = footer.GetComponent<engine::Text>();
    screens.gameCanvas = game;
}

// The close button goes through the canvas manager instead of hiding the layer itself, so closing
// has a single path. The layer and its message text are stored separately, one to show or hide and
// one to fill.
void BuildAlertDialog(GameObject& canvas, TicTacCanvasManager& screens) {
    const ui::Dialog dialog =
        ui::MakeDialog(canvas, kTheme,
                       {.name = "alertgameDialog",
                        .messageName = "alertDialogText",
                        .buttonName = "btnCloseAlert",
                        .cornerRadius = 20.0f,
                        .messageFontSize = 38.0f,
                        .messageBold = true,
                        .messageTop = 30.0f,
                        .buttonFontSize = 30.0f,
                        .buttonSize = {220.0f, 70.0f}},
                       [] {
                           if (TicTacCanvasManager* s = TicTacCanvasManager::instance.get())
                               s->CloseAlertDialog();
                       });
    screens.alertgameDialog = dialog.layer;
    screens.alertDialogText = dialog.message;
}

}  // namespace

void BuildTicTacScene(engine::World& world) {
    // Awake waits for the end of the build, so the fields set below are in place when it runs.
    world.BeginBuild();
    GameObject& canvas = ui::MakeCanvas(world, kCanvasObject);
    TicTacCanvasManager& screens = canvas.AddComponent<TicTacCanvasManager>();
    canvas.AddComponent<engine::AudioSource>();
    screens.currentMenu = 0;
    screens.buttonSound = engine::ClipSynth::Click("tictac.button");
    screens.victorySound = engine::ClipSynth::Win("tictac.victory");
    screens.fallSound = engine::ClipSynth::Lose("tictac.fall");
    ui::MakeScreenBackground(canvas, kTheme);
    BuildLobby(canvas, screens);
    BuildGameScreen(canvas, screens);
    screens.loadingImg = ui::MakeLoadingOverlay(canvas, kTheme, ui::GameLoadingLayout());
    BuildAlertDialog(canvas, screens);

    // The endpoint comes last: at quit its own step closes the sockets after the manager has
    // sent its leave message (the server's last word to the players runs before it closes).
    GameObject& network = world.CreateObject(kNetworkObject);
    network.AddComponent<TicTacNetworkManager>().playerType = PlayerType::X;
    network.AddComponent<TicTacToeServerModule::TicTacToeServer>();
    network.AddComponent<UDPComponent>();
    world.EndBuild();
}

}  // namespace TicTac
