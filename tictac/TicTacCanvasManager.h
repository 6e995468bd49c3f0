#pragma once
// The screens of the tic-tac-toe scene: the lobby, the game screen with its header and
// footer, the alert dialog, the loading image, the scene's sounds and the back key. The lobby
// also tells how the last game ended and whether the host has left.
#include <memory>
#include <string>

#include "GameObject.h"
#include "Ref.h"
#include "audio/AudioClip.h"
#include "tictac/LastGameView.h"
#include "ui/GameScreens.h"
#include "ui/Widgets.h"

namespace TicTac {

/// The alert dialog, loading image, status line, back key and PlayAudio are the shared ones of
/// engine::GameScreens.
class TicTacCanvasManager : public engine::GameScreens {
  public:
    static constexpr const char* kHostLeftText = "The host left the game";

    static engine::Ref<TicTacCanvasManager> instance;

    // Set by the scene before Awake. The screens are canvases, shown or hidden as a whole.
    engine::Ref<engine::GameObject> HUDLobby;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::Text> txtLog;  // free for the scene; the game never writes it
    engine::Ref<engine::Text> txtHeader;
    engine::Ref<engine::Text> txtFooter;
    engine::Ref<engine::GameObject> lobbyCamera;
    /// The lobby's last board and score.
    engine::Ref<LastGameView> lastGame;
    /// The lobby's line beside the search status that says the host has left.
    engine::Ref<engine::Text> txtHostLeft;
    // currentMenu (inherited): 0 for the lobby, 1 for the game screen.
    std::shared_ptr<const engine::AudioClip> buttonSound;
    std::shared_ptr<const engine::AudioClip> fallSound;
    std::shared_ptr<const engine::AudioClip> victorySound;

    void Awake() override;

    /// 0: the lobby, 1: the game screen; any other value changes nothing.
    void OpenScreen(int screen);
    /// Shows or clears "The host left the game" on the lobby.
    void ShowHostLeft(bool left);
};

}  // namespace TicTac
