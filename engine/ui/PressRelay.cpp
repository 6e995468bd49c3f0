#include "ui/PressRelay.h"

#include "GameObject.h"
#include "log/Log.h"

namespace engine {

void PressRelay::Awake() {
    // The entries hold a handle: the trigger may run after this component is removed.
    const Ref<PressRelay> self(this);
    eventTrigger = AddPressEntries(
        gameObject(),
        [self] {
            if (self) self->OnPointDown();
        },
        [self] {
            if (self) self->OnPointUp();
        });
}

void PressRelay::OnPointDown() {
    Log::Info("user down:");
    Pressed();
    if (onPress.HasSubscribers()) {
        onPress.Invoke(gameObject(), true);
    } else {
        Log::Info("Event null");
    }
}

void PressRelay::OnPointUp() {
    Log::Info("user Up:");
    Released();
    if (!onPress.HasSubscribers()) return;
    Log::Info("OnPointUp");
    onPress.Invoke(gameObject(), false);
}

void KeyRelay::Pressed() {
    if (keyTarget) keyTarget(gameObject().name, true);
}

void KeyRelay::Released() {
    if (keyTarget) keyTarget(gameObject().name, false);
}

}  // namespace engine
