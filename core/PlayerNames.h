#pragma once
// The names players give themselves, as every game cleans them for the wire: a ':' would shift
// every later field of a message, and a peer's name is shown on every device.
#include <cstddef>
#include <string>
#include <string_view>

namespace PlayerNames {

/// The characters a name may carry: printable ASCII without ':', the first `maxLength` such
/// characters; may be empty.
std::string NameCharacters(std::string_view typed, std::size_t maxLength);
/// NameCharacters, or `fallback` when nothing is left.
std::string CleanPlayerName(std::string_view typed, std::size_t maxLength,
                            std::string_view fallback);
/// `text` without the spaces at its ends (a name field keeps them while one types).
std::string_view TrimSpaces(std::string_view text);
/// `stem` and three random digits ("Fighter408"), for a player who typed no name.
std::string NumberedName(std::string_view stem);

}  // namespace PlayerNames
