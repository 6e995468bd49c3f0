#pragma once
// The ping demo's screen: a status line, an alert dialog, a loading image and the back key.
#include <string>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "ui/Widgets.h"

class PingCanvasManager : public engine::Component {
  public:
    static engine::Ref<PingCanvasManager> instance;

    // Set by the scene before Awake.
    engine::Ref<engine::GameObject> alertgameDialog;  // a canvas, shown or hidden as a whole
    engine::Ref<engine::Text> alertDialogText;
    engine::Ref<engine::Text> txtSearchServerStatus;
    int currentMenu = 0;
    engine::Ref<engine::GameObject> loadingImg;  // a canvas
    /// Seconds since the back key last acted.
    float delay = 0.0f;

    void Awake() override;
    void Update() override;

    void ShowAlertDialog(const std::string& text);
    void CloseAlertDialog();
    void ShowLoadingImg();
    void CloseLoadingImg();
    void SetStatusText(const std::string& text);
};
