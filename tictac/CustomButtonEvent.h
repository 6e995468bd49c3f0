#pragma once
// Sits on each cell: on pointer down it tells the board which cell the finger went down on,
// so that the cell's button (BoardManager::ProcessMove, on release) plays that cell. It also
// offers the press and the release to any subscriber.
#include "ui/PressRelay.h"

namespace TicTac {

class CustomButtonEvent : public engine::PressRelay {
  public:
    /// Takes the cell's object and true on press, false on release.
    using OnActionPress = engine::PressEvent::Subscriber;
    using PressEvent = engine::PressEvent;

  protected:
    void Pressed() override;
};

}  // namespace TicTac
