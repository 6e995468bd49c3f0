#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// Writes RGBA rows (top row first) as a PNG file; false with a reason in `error`.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine::gl
