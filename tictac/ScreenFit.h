#pragma once
// Keeps the screens readable on a phone held upright: the layout is made for a landscape
// screen, so in portrait every canvas of this object takes a narrower, taller reference size
// and the widgets scale with the screen's width instead of shrinking to a third.
#include "Component.h"
#include "Math.h"

namespace TicTac {

class ScreenFit : public engine::Component {
  public:
    engine::Vec2 landscapeReference{1280.0f, 720.0f};
    engine::Vec2 portraitReference{900.0f, 1400.0f};

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();
    int fittedFor_ = -1;  // 1 portrait, 0 landscape, -1 not yet
};

}  // namespace TicTac
