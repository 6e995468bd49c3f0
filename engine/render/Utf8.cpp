/*
 * Converts UTF-8 bytes to code points and measures the last one, coping with malformed input. Both
 * functions read a sequence's length from its lead byte and share one test for continuation bytes,
 * but decoding walks forward from each lead while measuring steps back from the end to find one.
 */
#include "render/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    // A code point takes at least one byte, so the byte count is an upper bound.
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            // The smallest value that needs this length: C0 80 would give 0, which is overlong and
            // rejected.
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            decoded.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        // Stops at the first byte that does not continue the sequence: E2 82 41 gives one U+FFFD
        // for two bytes, then 'A'.
        while (taken < length && i + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        // Surrogate halves are not characters of their own in UTF-8, so they are replaced too.
        const bool valid = taken == length && codePoint >= minimum && codePoint <= 0x10FFFF &&
                           !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        decoded.push_back(valid ? codePoint : kReplacement);
        i += static_cast<std::size_t>(taken);
    }
    return decoded;
}

std::size_t LastCodePointLength(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t length = 1;
    // From C3 A9 this steps back to C3 with length 2, which that lead confirms; 41 A9 also reaches
    // 2, but 41 expects 1.
    while (length < text.size() && length < 4 &&
           IsContinuation(static_cast<unsigned char>(text[text.size() - length]))) {
        ++length;
    }
    const auto lead = static_cast<unsigned char>(text[text.size() - length]);
    const std::size_t expected = lead < 0x80             ? 1
                                 : (lead & 0xE0) == 0xC0 ? 2
                                 : (lead & 0xF0) == 0xE0 ? 3
                                 : (lead & 0xF8) == 0xF0 ? 4
                                                         : 0;
    // Anything but one whole sequence goes one byte at a time.
    return expected == length ? length : 1;
}

}  // namespace engine
