#pragma once
// A control's press and release, logged and offered to any subscriber of `onPress` (with the
// control's object and true, then false). A game's control adds what its own press does.
#include <functional>
#include <string_view>

#include "Component.h"
#include "Ref.h"
#include "ui/PressEvent.h"
#include "ui/Widgets.h"

namespace engine {

class PressRelay : public Component {
  public:
    PressEvent onPress;
    /// The pointer-event component of this object.
    Ref<EventTrigger> eventTrigger;

    void Awake() override;

    void OnPointDown();
    void OnPointUp();

  protected:
    /// What this control does on press, before the subscribers hear of it.
    virtual void Pressed() {}
    /// What this control does on release, before the subscribers hear of it.
    virtual void Released() {}
};

/// An on-screen control that holds a key while pressed: the key is its object's name, passed
/// with true on press and false on release to `keyTarget` (a player's EnableKey and DisableKey).
class KeyRelay : public PressRelay {
  public:
    /// Unset while there is no player to steer, and then a press passes no key.
    std::function<void(std::string_view key, bool down)> keyTarget;

  protected:
    void Pressed() override;
    void Released() override;
};

}  // namespace engine
