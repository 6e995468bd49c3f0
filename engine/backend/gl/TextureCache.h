#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "gl/GlHandle.h"
#include "render/Picture.h"

namespace engine::gl {

// GPU copies of pictures. A picture is uploaded the first time it is drawn and again when its
// Version() changes; copies of pictures nobody holds any more are dropped by Sweep().
class TextureCache {
  public:
    TextureCache();

    // The texture for a picture, or a white texel for none.
    GLuint Get(const std::shared_ptr<const Picture>& picture);
    GLuint White() const { return white_.get(); }
    void Sweep();

  private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        std::uint64_t version = 0;
        Texture texture;
    };

    Texture white_;
    std::unordered_map<const Picture*, Entry> entries_;
};

}  // namespace engine::gl
