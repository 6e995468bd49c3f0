/*
 * Keeps one GL texture per picture, keyed by the picture's address, and uploads pixels only when
 * the stored version differs from the picture's own. Get returns a plain GL name while the cache
 * keeps the handle that owns it. Entries hold their picture weakly, so the cache never keeps one
 * alive, and Sweep erases the entries whose picture has gone.
 */
#include "gl/TextureCache.h"

#include <cstdint>

namespace engine::gl {
namespace {

void Upload(GLuint texture, int width, int height, const std::uint8_t* rgba) {
    BindForUpload(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter reads mipmaps, and with only level 0 uploaded the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    EndUpload();
}

}  // namespace

TextureCache::TextureCache() : white_(MakeTexture()) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Upload(white_.get(), 1, 1, white);
}

GLuint TextureCache::Get(const std::shared_ptr<const Picture>& picture) {
    if (!picture) return white_.get();
    Entry& entry = entries_[picture.get()];
    // A new picture may reuse the address of one that is gone.
    if (entry.picture.lock() != picture) {
        entry.picture = picture;
        entry.version = 0;
    }
    if (!entry.texture) entry.texture = MakeTexture();
    if (entry.version != picture->Version()) {
        Upload(entry.texture.get(), picture->Width(), picture->Height(), picture->Pixels().data());
        entry.version = picture->Version();
    }
    return entry.texture.get();
}

void TextureCache::Sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.picture.expired(); });
}

}  // namespace engine::gl
