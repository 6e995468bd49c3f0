#pragma once
// The cube demo's host as the program sets it up, for benchmarks that run it in a process of
// their own.
#include <cstdint>
#include <string>

#include "World.h"

namespace benchcommon {

/// Adds the network object with its endpoint and BasicServer to `world` and opens the server on
/// port `port` of every address, playing on `interfaceSelector` (an interface's name or one of
/// its addresses). Throws std::runtime_error when the server half does not open.
void OpenCubeHost(engine::World& world, std::uint16_t port,
                  const std::string& interfaceSelector = "lo");

}  // namespace benchcommon
