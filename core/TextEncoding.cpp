/*
 * Converts between bytes and texts with no error result: what cannot be represented is replaced.
 * DecodeUtf8Into and EncodeAsciiInto walk their input with the same scanner, WellFormedLength, and
 * advance by its result or, when that is 0, by invalidLength. ASCII decoding needs no scanner,
 * since each byte stands alone. The Into forms overwrite the caller's buffer so that it can be
 * reused; the others wrap them with a fresh one.
 */
#include "TextEncoding.h"

namespace {

// Three bytes that may replace a single invalid one, so a decoded text can be up to three times as
// long as its input.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of bytes, or 0 when it is not one;
// `invalidLength` then holds the length of the maximal ill-formed prefix to replace.
std::size_t WellFormedLength(std::span<const std::uint8_t> bytes, std::size_t& invalidLength) {
    // Needs at least one byte; both callers scan only while i is below the size.
    const std::uint8_t lead = bytes[0];
    invalidLength = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Only the second byte's range depends on the lead; later bytes are checked against 80 to BF.
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
        if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // E2 82 41 fails at k = 2 with invalidLength 2, so one replacement covers E2 82 and 41 is
    // scanned afresh. A sequence cut off by the end of the input is handled the same way.
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= bytes.size()) return 0;
        const std::uint8_t low = k == 1 ? secondLow : std::uint8_t{0x80};
        const std::uint8_t high = k == 1 ? secondHigh : std::uint8_t{0xBF};
        if (bytes[k] < low || bytes[k] > high) return 0;
        invalidLength = k + 1;
    }
    return length;
}

}  // namespace

void DecodeAsciiInto(std::span<const std::uint8_t> bytes, std::string& text) {
    text.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = bytes[i] > 127 ? '?' : static_cast<char>(bytes[i]);
}

std::string DecodeAscii(std::span<const std::uint8_t> bytes) {
    std::string text;
    DecodeAsciiInto(bytes, text);
    return text;
}

void DecodeUtf8Into(std::span<const std::uint8_t> bytes, std::string& text) {
    text.clear();
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t invalidLength = 0;
        const std::size_t length = WellFormedLength(bytes.subspan(i), invalidLength);
        if (length == 0) {
            text += kReplacementCharacter;
            i += invalidLength;
            continue;
        }
        text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        i += length;
    }
}

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    std::string text;
    DecodeUtf8Into(bytes, text);
    return text;
}

void EncodeAsciiInto(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    const std::span<const std::uint8_t> input = BytesOf(text);
    std::size_t i = 0;
    while (i < input.size()) {
        std::size_t invalidLength = 0;
        const std::size_t length = WellFormedLength(input.subspan(i), invalidLength);
        // Length 1 means a byte below 0x80, copied as it is. The two bytes C3 A9 give length 2 and
        // a single "?", so the output never outgrows the reserved size.
        bytes.push_back(length == 1 ? input[i] : static_cast<std::uint8_t>('?'));
        i += length == 0 ? invalidLength : length;
    }
}

std::vector<std::uint8_t> EncodeAscii(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    EncodeAsciiInto(text, bytes);
    return bytes;
}
