#pragma once
// The cube demo's messages, declared once for BasicServer and BasicNetworkManager: each name
// with the number of fields after it, and where each field sits (piece 0 is the name).
#include <cstddef>
#include <string>
#include <string_view>

#include "DiscoveryMessages.h"
#include "UDPEvent.h"

namespace BasicDemo {

struct MessageKind {
    std::string_view name;
    std::size_t fieldCount;
};

namespace Messages {

// Discovery, the pair every game shares.
inline constexpr MessageKind kPing{DiscoveryMessages::kPing, 1};  // 1: kPingText
inline constexpr MessageKind kPong{DiscoveryMessages::kPong, 1};  // 1: kPongText
inline constexpr std::string_view kPingText = DiscoveryMessages::kPingText;
inline constexpr std::string_view kPongText = DiscoveryMessages::kPongText;

// Client to server.
inline constexpr MessageKind kJoinGame{"JOIN_GAME", 1};     // 1: player id
inline constexpr MessageKind kPosAndRot{"POS_AND_ROT", 3};  // 1: id, 2: position, 3: rotation y
inline constexpr MessageKind kDisconnect{"disconnect", 2};  // 1: id, 2: host flag

// Server to client.
inline constexpr MessageKind kJoinSuccess{"JOIN_SUCCESS", 1};            // 1: the joiner's id
inline constexpr MessageKind kSpawnPlayer{"SPAWN_PLAYER", 1};            // 1: a player's id
inline constexpr MessageKind kUpdatePosAndRot{"UPDATE_POS_AND_ROT", 3};  // as POS_AND_ROT
inline constexpr MessageKind kUserDisconnected{"USER_DISCONNECTED", 2};  // as disconnect

// Field positions.
inline constexpr std::size_t kTextField = 1;      // PING, PONG
inline constexpr std::size_t kIdField = 1;        // every other message
inline constexpr std::size_t kPositionField = 2;  // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kRotationField = 3;  // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kHostFlagField = 2;  // disconnect, USER_DISCONNECTED

inline constexpr std::string_view kHostFlagTrue = "true";
inline constexpr std::string_view kHostFlagFalse = "false";

}  // namespace Messages

/// Whether the event carries every field its message needs (extra fields are ignored).
inline bool HasFields(const UDPEvent& event, const MessageKind& kind) {
    return event.pack.size() > kind.fieldCount;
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

}  // namespace BasicDemo
