#include "pool/CustomSliderEvent.h"

#include <exception>
#include <string>

#include "log/Log.h"
#include "pool/PoolCanvasManager.h"

namespace Pool {

void CustomSliderEvent::Awake() {
    // The entries hold a handle: the trigger may run after this component is removed.
    const engine::Ref<CustomSliderEvent> self(this);
    eventTrigger = engine::AddPressEntries(
        gameObject(),
        [self] {
            if (self) self->OnPointDown();
        },
        [self] {
            if (self) self->OnPointUp();
        });
}

void CustomSliderEvent::OnPointDown() {
    engine::Log::Info("user down:");
    if (onPress.HasSubscribers()) {
        onPress.Invoke(gameObject(), true);
    } else {
        engine::Log::Info("Event null");
    }
}

void CustomSliderEvent::OnPointUp() {
    engine::Log::Info("user Up:");
    if (releaseCueStrike) {
        try {
            releaseCueStrike();
        } catch (const std::exception& failure) {
            engine::Log::Error(failure.what());
            if (PoolCanvasManager* screens = PoolCanvasManager::instance.get())
                screens->ShowLog(failure.what());
        }
    }
    if (!onPress.HasSubscribers()) return;
    engine::Log::Info("OnPointUp");
    onPress.Invoke(gameObject(), false);
}

}  // namespace Pool
