#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/Font.h"

namespace engine::gl {

// Layouts of the texts drawn lately, so a text that does not change is not decoded and laid
// out again every frame. Forgets everything when it grows past its limit.
class TextLayoutCache {
  public:
    // The layout stays valid until the next call.
    const TextLayout& Get(const Font& font, std::string_view text, int pixelSize, float maxWidth);
    std::size_t size() const { return layouts_.size(); }

  private:
    static constexpr std::size_t kLimit = 1024;

    struct Key {
        const Font* font;
        int pixelSize;
        float maxWidth;
        std::string text;
    };
    struct KeyView {
        const Font* font;
        int pixelSize;
        float maxWidth;
        std::string_view text;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const {
            std::size_t hash = std::hash<std::string_view>{}(key.text);
            hash ^= std::hash<const void*>{}(key.font) + 0x9E3779B9u + (hash << 6) + (hash >> 2);
            hash ^= std::hash<int>{}(key.pixelSize) + 0x9E3779B9u + (hash << 6) + (hash >> 2);
            hash ^= std::hash<float>{}(key.maxWidth) + 0x9E3779B9u + (hash << 6) + (hash >> 2);
            return hash;
        }
        std::size_t operator()(const Key& key) const {
            return (*this)(KeyView{key.font, key.pixelSize, key.maxWidth, key.text});
        }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& key) {
            return {key.font, key.pixelSize, key.maxWidth, key.text};
        }
        static const KeyView& View(const KeyView& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            const KeyView& x = View(a);
            const KeyView& y = View(b);
            return x.font == y.font && x.pixelSize == y.pixelSize && x.maxWidth == y.maxWidth &&
                   x.text == y.text;
        }
    };

    std::unordered_map<Key, TextLayout, Hash, Equal> layouts_;
};

}  // namespace engine::gl
