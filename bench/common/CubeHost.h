#pragma once
// The cube demo's host as the program sets it up, for benchmarks that run it in a process of
// their own.
#include <cstdint>

#include "World.h"

namespace benchcommon {

/// Adds the network object with its endpoint and BasicServer to `world` and opens the server on
/// port `port` of every address, on the loopback interface. Throws std::runtime_error when the
/// server half does not open.
void OpenCubeHost(engine::World& world, std::uint16_t port);

}  // namespace benchcommon
