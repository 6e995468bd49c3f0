#pragma once
// The ping demo's screen: a status line with the last pong's round trip below it, the host
// button, an alert dialog, a loading image and the back key (the arcade's shared screen
// pieces).
#include "Ref.h"
#include "ui/GameScreens.h"
#include "ui/Widgets.h"

class PingCanvasManager : public engine::GameScreens {
  public:
    static engine::Ref<PingCanvasManager> instance;

    /// Set by the scene before Awake.
    engine::Ref<engine::Button> btnCreateServer;
    engine::Ref<engine::Text> txtRoundTrip;

    void Awake() override;

    /// The server runs: hosting once more would do nothing, so the host button goes dim.
    void DisableCreateServer();
    /// Shows how long the last PING took to come back as a PONG.
    void ShowRoundTrip(double seconds);
};
