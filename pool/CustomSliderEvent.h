#pragma once
// Sits on the power bar: the bar's release is the strike, and its press and release are offered
// to any subscriber of `onPress` (with the bar's object and true, then false).
#include <functional>

#include "ui/PressRelay.h"

namespace Pool {

class CustomSliderEvent : public engine::PressRelay {
  public:
    /// What the release does: the game flow's ReleaseCueStrike, set by the scene. What it
    /// throws is the failure the player reads in the log line.
    std::function<void()> releaseCueStrike;

  protected:
    void Released() override;
};

}  // namespace Pool
