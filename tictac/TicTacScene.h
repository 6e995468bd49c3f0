#pragma once
// The tic-tac-toe scene: the network object (manager, server, endpoint), the screens and the
// board. Scene objects are named after the fields and operations they serve, so scenarios and
// tests find them: "HUDLobby", "gameCanvas", "alertgameDialog", "alertDialogText",
// "txtSearchServerStatus", "txtHeader", "txtFooter", "txtLog", "loadingImg", the buttons
// "btnCreateServer", "btnJoin", "btnCloseAlert", and the cells "tile_0_0" to "tile_2_2". The
// lobby's account of the last game: "lastGame", "lastGameCaption", "lastBoard" with the cells
// "lastBoard_0" to "lastBoard_8" (text "X", "O" or empty) and the bar "lastBoardLine",
// "txtSessionScore"; and "txtHostLeft".

namespace engine {
class World;
}

namespace TicTac {

inline constexpr const char* kNetworkObject = "TicTacNetwork";
inline constexpr const char* kCanvasObject = "TicTacCanvas";
inline constexpr const char* kBoardObject = "board";

void BuildTicTacScene(engine::World& world);

}  // namespace TicTac
