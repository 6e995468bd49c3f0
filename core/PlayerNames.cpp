#include "PlayerNames.h"

#include "Ids.h"
#include "UDPEvent.h"

namespace PlayerNames {

std::string NameCharacters(std::string_view typed, std::size_t maxLength) {
    std::string name;
    for (const char c : typed) {
        if (name.size() == maxLength) break;
        const bool printable = c >= ' ' && c <= '~';
        if (printable && c != UDPEvent::Delimiter) name += c;
    }
    return name;
}

std::string CleanPlayerName(std::string_view typed, std::size_t maxLength,
                            std::string_view fallback) {
    std::string name = NameCharacters(typed, maxLength);
    if (name.empty()) name = fallback;
    return name;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string NumberedName(std::string_view stem) {
    return std::string(stem) + std::to_string(RandomIntInRange(100, 999));
}

}  // namespace PlayerNames
