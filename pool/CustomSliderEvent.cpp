#include "pool/CustomSliderEvent.h"

#include <exception>

#include "log/Log.h"
#include "pool/PoolCanvasManager.h"

namespace Pool {

void CustomSliderEvent::Released() {
    if (!releaseCueStrike) return;
    try {
        releaseCueStrike();
    } catch (const std::exception& failure) {
        engine::Log::Error(failure.what());
        if (PoolCanvasManager* screens = PoolCanvasManager::instance.get())
            screens->ShowLog(failure.what());
    }
}

}  // namespace Pool
