#include "tictac/TicTacCanvasManager.h"

#include "SingleInstance.h"

namespace TicTac {

engine::Ref<TicTacCanvasManager> TicTacCanvasManager::instance;

void TicTacCanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    OpenScreen(0);
    CloseAlertDialog();
    CloseLoadingImg();
}

void TicTacCanvasManager::OpenScreen(int screen) {
    if (screen != 0 && screen != 1) return;
    SetShown(HUDLobby, screen == 0);
    SetShown(gameCanvas, screen == 1);
    currentMenu = screen;
}

void TicTacCanvasManager::ShowHostLeft(bool left) {
    if (engine::Text* line = txtHostLeft.get()) line->text = left ? kHostLeftText : "";
}

}  // namespace TicTac
