#pragma once
// The cube demo's messages, declared once for BasicServer and BasicNetworkManager: each name
// with the number of fields after it, and where each field sits (piece 0 is the name).
#include <cstddef>
#include <string>
#include <string_view>

#include "DiscoveryMessages.h"
#include "UDPEvent.h"
#include "WireMessage.h"

namespace BasicDemo {

using ::MessageKind;
using Wire::BuildFields;
using Wire::BuildMessage;
using Wire::HasFields;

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

inline constexpr std::string_view kHostFlagTrue = Wire::kHostFlagTrue;
inline constexpr std::string_view kHostFlagFalse = Wire::kHostFlagFalse;

}  // namespace Messages

}  // namespace BasicDemo
