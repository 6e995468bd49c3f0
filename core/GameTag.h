#pragma once
// Games that never mix on one network: PING, PONG and each game's join message carry the
// game's tag as an added last field, right after the fields the message needs. A server answers
// and records only its own game's messages and untagged ones, so a peer that speaks only the
// plain messages still plays; peers that read only the plain fields see no change.
#include <optional>
#include <string_view>

#include "UDPEvent.h"
#include "WireMessage.h"

namespace GameTag {

/// The tag of a message of `kind`: the field after the ones it needs; nullopt when untagged.
inline std::optional<std::string_view> TagOf(const UDPEvent& event, const MessageKind& kind) {
    const std::size_t at = kind.fieldCount + 1;
    if (event.pack.size() <= at) return std::nullopt;
    return std::string_view(event.pack[at]);
}

/// Whether a message is meant for the game `ownTag`: tagged so, or untagged.
inline bool IsForGame(const UDPEvent& event, const MessageKind& kind, std::string_view ownTag) {
    const std::optional<std::string_view> tag = TagOf(event, kind);
    return !tag || *tag == ownTag;
}

}  // namespace GameTag
