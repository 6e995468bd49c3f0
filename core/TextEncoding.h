#pragma once
// Conversions between wire bytes and texts. The server half reads ASCII, the client half reads
// UTF-8, and servers write ASCII; none of them ever fails on what a peer sent.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Every byte above 127 becomes "?".
void DecodeAsciiInto(std::span<const std::uint8_t> bytes, std::string& text);
std::string DecodeAscii(std::span<const std::uint8_t> bytes);

/// Valid UTF-8 is kept; each maximal invalid sequence becomes U+FFFD.
void DecodeUtf8Into(std::span<const std::uint8_t> bytes, std::string& text);
std::string DecodeUtf8(std::span<const std::uint8_t> bytes);

/// ASCII bytes of a UTF-8 text: each character outside ASCII (and each invalid sequence)
/// becomes one "?".
void EncodeAsciiInto(std::string_view text, std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> EncodeAscii(std::string_view text);

/// The bytes of a text, as they go on the wire from a client.
inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
