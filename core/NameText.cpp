#include "NameText.h"

#include "UDPEvent.h"

namespace Wire {

std::string NameCharacters(std::string_view typed, std::size_t limit) {
    std::string name;
    for (const char c : typed) {
        if (name.size() == limit) break;
        const bool printable = c >= ' ' && c <= '~';
        if (printable && c != UDPEvent::Delimiter) name += c;
    }
    return name;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace Wire
