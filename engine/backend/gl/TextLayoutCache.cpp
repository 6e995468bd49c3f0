/*
 * Finds a layout by font, size, width limit and text without copying the text, and lays it out
 * only on a miss.
 */
#include "gl/TextLayoutCache.h"

namespace engine::gl {

const TextLayout& TextLayoutCache::Get(const Font& font, std::string_view text, int pixelSize,
                                       float maxWidth) {
    const KeyView view{&font, pixelSize, maxWidth, text};
    if (auto found = layouts_.find(view); found != layouts_.end()) return found->second;
    // Clearing before the insert keeps the returned reference valid.
    if (layouts_.size() >= kLimit) layouts_.clear();
    const auto [inserted, ignored] =
        layouts_.emplace(Key{&font, pixelSize, maxWidth, std::string(text)},
                         font.LayOut(text, static_cast<float>(pixelSize), maxWidth));
    return inserted->second;
}

}  // namespace engine::gl
