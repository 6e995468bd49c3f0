#pragma once
// An on-screen movement or fire button: its press and release hold and let go the local
// gunner's key named as the button's object ("left", "right", "up", "down", "jump", "attack"),
// and are offered to any subscriber of `onPress`. Each button is held by its own finger, so
// several are held at once. Its `keyTarget` is the local gunner's EnableKey and DisableKey.
#include "ui/PressRelay.h"

namespace Shooter2D {

class CustomButtonEvent : public engine::KeyRelay {
  public:
    using OnActionPress = engine::PressEvent::Subscriber;
};

}  // namespace Shooter2D
