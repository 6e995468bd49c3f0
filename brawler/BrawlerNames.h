#pragma once
// The brawler's rule for a player's name, the same on the name field, in the join and on the
// server: printable ASCII without ':', at most kMaxPlayerName characters, and "Fighter" with
// three digits for a player who typed none.
#include <string>
#include <string_view>

namespace GangFighter {

/// The characters of `typed` that a name keeps; may be empty.
std::string NameCharacters(std::string_view typed);
/// NameCharacters, or "Fighter" and three random digits when nothing is left.
std::string CleanPlayerName(std::string_view typed);

}  // namespace GangFighter
