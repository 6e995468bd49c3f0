#pragma once

#include <span>

namespace engine {

// The TrueType files compiled into the program (generated at build time).
std::span<const unsigned char> EmbeddedSansFont();
std::span<const unsigned char> EmbeddedBoldFont();

}  // namespace engine
