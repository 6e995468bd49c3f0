#pragma once
// Who plays on this device: the name the player chose in the launcher's settings. Games read
// it to fill their own name fields (a login box starts with it), so they need not know where
// the settings live.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class PlayerProfile {
  public:
    /// The longest name, in characters (UTF-8 code points).
    static constexpr std::size_t kNameLimit = 20;

    /// The player's name; empty when none was chosen.
    static std::string name();
    /// Sets the name as CleanName leaves it.
    static void SetName(std::string_view name);

    /// The text as a name: control characters dropped, spaces trimmed, at most kNameLimit
    /// characters (never half a character).
    static std::string CleanName(std::string_view text);
    /// Whether the text holds a control character (a name never does).
    static bool HasControlCharacter(std::string_view text);
};

}  // namespace engine
