#include "BasicServerRelay.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "CubeHost.h"
#include "PipeIo.h"
#include "World.h"
#include "log/Log.h"

namespace relaybench {

void RunBasicServerRelay(std::uint16_t port, const std::atomic<bool>& stop, int readyFd) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);

    engine::Log::SetQuiet(true);  // the join lines would cost more than the relays
    engine::World world;
    benchcommon::OpenCubeHost(world, port);

    if (!benchcommon::SendMark(readyFd, 'r')) throw std::runtime_error("cannot report readiness");
    auto next = Clock::now();
    while (!stop.load(std::memory_order_relaxed)) {
        world.Frame(1.0f / 60.0f);
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace relaybench
