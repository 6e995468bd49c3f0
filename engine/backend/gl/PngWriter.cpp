/*
 * Checks the pixel buffer's size, creates the target folder if needed and has stb_image_write
 * encode the file, turning failures into a message.
 */
#include "gl/PngWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <stb_image_write.h>

namespace engine::gl {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Four bytes per pixel: a 2 x 2 image needs exactly 16. Widening before multiplying avoids int
    // overflow.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "cannot write " + path + ": the image of " + std::to_string(width) + "x" +
                std::to_string(height) + " has " + std::to_string(rgba.size()) + " bytes";
        return false;
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        // A failure here is not reported by itself; the write below then fails and gives the
        // reason.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // Cleared so that an old error is not blamed for this write.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error =
            "cannot write " + path + ": " +
            (errno != 0 ? std::string(std::strerror(errno)) : std::string("PNG encoding failed"));
        return false;
    }
    return true;
}

}  // namespace engine::gl
