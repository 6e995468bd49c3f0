#pragma once
// BasicServer as the program runs it: a world with the network object's endpoint and server,
// driven by the engine's Runner on the headless platform at 60 frames a second.
#include <atomic>
#include <cstdint>
#include <string>

#include "World.h"

namespace relaybench {

/// Runs a host's world, its server already open, until `stop` is set, after writing one byte
/// to `readyFd`; then its quit steps, as the program runs them when it ends.
void RunHostWorld(engine::World& world, const std::atomic<bool>& stop, int readyFd);

/// Runs until `stop` is set, after writing one byte to `readyFd` once the server listens on
/// port `port` of every address, playing on `interfaceSelector`. Throws std::runtime_error
/// when the server half does not open.
void RunBasicServerRelay(std::uint16_t port, const std::string& interfaceSelector,
                         const std::atomic<bool>& stop, int readyFd);

}  // namespace relaybench
