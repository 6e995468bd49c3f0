#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8; every malformed sequence becomes U+FFFD, so text typed or received from
// anywhere can be measured and drawn without failing.
std::u32string DecodeUtf8(std::string_view text);

// Byte length of the last whole code point of `text` (0 when empty): a text field's
// backspace removes that many bytes.
std::size_t LastCodePointLength(std::string_view text);

}  // namespace engine
