#pragma once
// Sits on the power bar: the bar's release is the strike, and its press and release are offered
// to any subscriber of `onPress` (with the bar's object and true, then false).
#include <functional>

#include "Component.h"
#include "Ref.h"
#include "ui/PressEvent.h"
#include "ui/Widgets.h"

namespace Pool {

class CustomSliderEvent : public engine::Component {
  public:
    engine::PressEvent onPress;
    /// The pointer-event component of this object.
    engine::Ref<engine::EventTrigger> eventTrigger;
    /// What the release does: the game flow's ReleaseCueStrike, set by the scene. What it
    /// throws is the failure the player reads in the log line.
    std::function<void()> releaseCueStrike;

    void Awake() override;

    void OnPointDown();
    void OnPointUp();
};

}  // namespace Pool
