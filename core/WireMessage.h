#pragma once
// Tools every game's message table uses: a message kind (its name and how many fields follow
// it), field checks and access on a received event, building a message into reused storage,
// and the host flag that every leave message carries.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "UDPEvent.h"

struct MessageKind {
    std::string_view name;
    std::size_t fieldCount;
};

namespace Wire {

inline constexpr std::string_view kHostFlagTrue = "true";
inline constexpr std::string_view kHostFlagFalse = "false";

/// Whether the event carries every field its message needs (extra fields are ignored).
inline bool HasFields(const UDPEvent& event, const MessageKind& kind) {
    return event.pack.size() > kind.fieldCount;
}

/// Field `index` of the event, or "" when the event has no such field.
inline std::string_view FieldOf(const UDPEvent& event, std::size_t index) {
    return index < event.pack.size() ? std::string_view(event.pack[index]) : std::string_view();
}

/// "N fields, M needed": why an event is too short.
inline std::string FieldCountProblem(const UDPEvent& event, const MessageKind& kind) {
    const std::size_t fields = event.pack.empty() ? 0 : event.pack.size() - 1;
    return std::to_string(fields) + " fields, " + std::to_string(kind.fieldCount) + " needed";
}

/// The host flag, "true" or "false" in any case; nullopt for anything else.
inline std::optional<bool> ReadHostFlag(std::string_view text) {
    auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c =
                text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase(kHostFlagTrue)) return true;
    if (equalsIgnoringCase(kHostFlagFalse)) return false;
    return std::nullopt;
}

/// Writes "name:field1:field2..." into `out`, reusing its storage.
template <class... Fields>
void BuildMessage(std::string& out, const MessageKind& kind, const Fields&... fields) {
    out.assign(kind.name);
    ((out += UDPEvent::Delimiter, out += std::string_view(fields)), ...);
}

/// The field text of a client's message, its fields joined by ':' (EmitToServer adds the name).
template <class First, class... Rest>
void BuildFields(std::string& out, const First& first, const Rest&... rest) {
    out.assign(std::string_view(first));
    ((out += UDPEvent::Delimiter, out += std::string_view(rest)), ...);
}

}  // namespace Wire
