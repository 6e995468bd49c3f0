#pragma once
// The tic-tac-toe scene: the network object (manager, server, endpoint), the screens and the
// board. Scene objects are named after the fields and operations they serve, so scenarios and
// tests find them: "HUDLobby", "gameCanvas", "alertgameDialog", "alertDialogText",
// "txtSearchServerStatus", "txtHeader", "txtFooter", "txtLog", "loadingImg", the buttons
// "btnCreateServer", "btnJoin", "btnCloseAlert", and the cells "tile_0_0" to "tile_2_2".

namespace engine {
class World;
}

namespace TicTac {

inline constexpr const char* kNetworkObject = "TicTacNetwork";
inline constexpr const char* kCanvasObject = "TicTacCanvas";
inline constexpr const char* kBoardObject = "board";

void BuildTicTacScene(engine::World& world);

}  // namespace TicTac
