#pragma once
// The screens of the tic-tac-toe scene: the lobby, the game screen with its header and
// footer, the alert dialog, the loading image, the scene's sounds and the back key.
#include <memory>
#include <string>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "audio/AudioClip.h"
#include "ui/Widgets.h"

namespace TicTac {

class TicTacCanvasManager : public engine::Component {
  public:
    static engine::Ref<TicTacCanvasManager> instance;

    // Set by the scene before Awake. The screens are canvases, shown or hidden as a whole.
    engine::Ref<engine::GameObject> HUDLobby;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::GameObject> alertgameDialog;
    engine::Ref<engine::Text> alertDialogText;
    engine::Ref<engine::Text> txtSearchServerStatus;
    engine::Ref<engine::Text> txtLog;  // free for the scene; the game never writes it
    engine::Ref<engine::Text> txtHeader;
    engine::Ref<engine::Text> txtFooter;
    engine::Ref<engine::GameObject> lobbyCamera;
    /// 0 for the lobby, 1 for the game screen.
    int currentMenu = 0;
    engine::Ref<engine::GameObject> loadingImg;
    std::shared_ptr<const engine::AudioClip> buttonSound;
    std::shared_ptr<const engine::AudioClip> fallSound;
    std::shared_ptr<const engine::AudioClip> victorySound;
    /// Seconds since the back key last acted.
    float delay = 0.0f;

    void Awake() override;
    void Update() override;

    /// 0: the lobby, 1: the game screen; any other value changes nothing.
    void OpenScreen(int screen);
    void ShowAlertDialog(const std::string& text);
    void CloseAlertDialog();
    void ShowLoadingImg();
    void CloseLoadingImg();
    /// Plays the clip once on the audio source of this object.
    void PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip);
};

}  // namespace TicTac
