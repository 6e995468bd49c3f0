#pragma once
// An on-screen control button of the brawler: its press and release hold and let go the own
// fighter's key named as the button's object ("left", "right", "up", "down", "punch", "kick",
// "jump"), and are offered to any subscriber of `onPress`. Each button is held by its own
// finger, so several are held at once.
#include "ui/PressRelay.h"

namespace GangFighter {

class CustomButtonEvent : public engine::KeyRelay {
  public:
    using OnActionPress = engine::PressEvent::Subscriber;
};

}  // namespace GangFighter
