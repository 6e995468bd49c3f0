#pragma once
// BasicServer as the program runs it: a world with the network object's endpoint and server,
// frames at 60 a second, the endpoint's dispatcher once per frame.
#include <atomic>
#include <cstdint>

namespace relaybench {

/// Runs until `stop` is set, after writing one byte to `readyFd` once the server listens on
/// port `port`. Throws std::runtime_error when the server half does not open.
void RunBasicServerRelay(std::uint16_t port, const std::atomic<bool>& stop, int readyFd);

}  // namespace relaybench
