#pragma once
// An on-screen movement or fire button: its press and release hold and let go the local
// gunner's key named as the button's object ("left", "right", "up", "down", "jump", "attack"),
// and are offered to any subscriber of `onPress`. Each button is held by its own finger, so
// several are held at once.
#include <functional>
#include <string_view>

#include "ui/PressRelay.h"

namespace Shooter2D {

class CustomButtonEvent : public engine::PressRelay {
  public:
    using OnActionPress = engine::PressEvent::Subscriber;

    /// The local gunner's keys (its EnableKey and DisableKey): the key and true on press, false
    /// on release. Unset while there is no local gunner, and then a press passes no key.
    std::function<void(std::string_view key, bool down)> keyTarget;

  protected:
    void Pressed() override;
    void Released() override;
};

}  // namespace Shooter2D
