#pragma once
// The ping demo's screen: a status line, an alert dialog, a loading image and the back key
// (all of them the arcade's shared screen pieces).
#include "Ref.h"
#include "ui/GameScreens.h"

class PingCanvasManager : public engine::GameScreens {
  public:
    static engine::Ref<PingCanvasManager> instance;

    void Awake() override;
};
