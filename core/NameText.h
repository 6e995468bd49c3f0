#pragma once
// The text a player's name may carry on the wire, alike for every game that sends one.
#include <cstddef>
#include <string>
#include <string_view>

namespace Wire {

/// Printable ASCII without ':' (a ':' would shift every later field), the first `limit` such
/// characters of `typed`; may be empty.
std::string NameCharacters(std::string_view typed, std::size_t limit);
/// `text` without the spaces at its ends.
std::string_view TrimSpaces(std::string_view text);

}  // namespace Wire
