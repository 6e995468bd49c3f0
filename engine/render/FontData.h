#pragma once

#include <span>

namespace engine {

// The TrueType file compiled into the program (generated at build time).
std::span<const unsigned char> EmbeddedSansFont();

}  // namespace engine
