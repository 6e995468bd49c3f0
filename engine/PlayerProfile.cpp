#include "PlayerProfile.h"

#include <mutex>

namespace engine {
namespace {

struct ProfileState {
    std::mutex mutex;
    std::string name;
};

ProfileState& State() {
    static ProfileState state;
    return state;
}

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// C0 controls and DEL as single bytes; C1 controls (U+0080..U+009F) as their two UTF-8 bytes.
std::size_t ControlLengthAt(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    if (byte == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string PlayerProfile::name() {
    ProfileState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.name;
}

void PlayerProfile::SetName(std::string_view name) {
    std::string cleaned = CleanName(name);
    ProfileState& state = State();
    const std::lock_guard lock(state.mutex);
    state.name = std::move(cleaned);
}

std::string PlayerProfile::CleanName(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t control = ControlLengthAt(text, i); control > 0) {
            i += control;
            continue;
        }
        printable.push_back(text[i++]);
    }
    const std::string_view trimmed = Trimmed(printable);
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < trimmed.size(); ++end) {
        if (IsContinuationByte(static_cast<unsigned char>(trimmed[end]))) continue;
        if (characters == kNameLimit) break;
        ++characters;
    }
    // The cut may leave a space at the end.
    return std::string(Trimmed(trimmed.substr(0, end)));
}

bool PlayerProfile::HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ControlLengthAt(text, i) > 0) return true;
    }
    return false;
}

}  // namespace engine
