#pragma once
// What every game's screen manager has alike: the alert dialog, the loading image, the search
// status line, the open screen's number with the back-key rule, and a button sound. Each game's
// screen manager derives from it, keeps its own `instance` and adds its own screens.
#include <memory>
#include <string>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "audio/AudioClip.h"
#include "ui/Widgets.h"

namespace engine {

class GameScreens : public Component {
  public:
    // Set by the scene before Awake. The dialog and the loading image are canvases (or
    // overlays), shown or hidden as a whole.
    Ref<GameObject> alertgameDialog;
    Ref<Text> alertDialogText;
    Ref<Text> txtSearchServerStatus;
    Ref<GameObject> loadingImg;
    /// The open screen's number; the back key reads it.
    int currentMenu = 0;
    /// Seconds since the back key last acted.
    float delay = 0.0f;

    /// The back key; a game with another rule overrides OnBackKey.
    void Update() override;

    void ShowAlertDialog(const std::string& text);
    void CloseAlertDialog();
    void ShowLoadingImg();
    void CloseLoadingImg();
    void SetStatusText(const std::string& text);
    /// Plays the clip once on the audio source of this object.
    void PlayAudio(const std::shared_ptr<const AudioClip>& clip);

  protected:
    /// The back key acted (held, a second since it last did). The game screens' rule: quit
    /// from screens 0 to 3, and for 1 and 2 wait a second before acting again.
    virtual void OnBackKey();
    /// Shows or hides an object that may be gone.
    static void SetShown(const Ref<GameObject>& object, bool shown);
};

}  // namespace engine
