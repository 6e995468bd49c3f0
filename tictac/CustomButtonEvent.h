#pragma once
// Sits on each cell: on pointer down it tells the board which cell the finger went down on,
// so that the cell's button (BoardManager::ProcessMove, on release) plays that cell. It also
// offers the press and the release to any subscriber.
#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "ui/PressEvent.h"
#include "ui/Widgets.h"

namespace TicTac {

class CustomButtonEvent : public engine::Component {
  public:
    /// Takes the cell's object and true on press, false on release.
    using OnActionPress = engine::PressEvent::Subscriber;
    using PressEvent = engine::PressEvent;

    PressEvent onPress;
    /// The pointer-event component of this object.
    engine::Ref<engine::EventTrigger> eventTrigger;

    void Awake() override;

    void OnPointDown();
    void OnPointUp();
};

}  // namespace TicTac
