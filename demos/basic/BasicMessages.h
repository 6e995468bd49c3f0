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

/// Added after the fields of PING, PONG and JOIN_GAME, so the cube demo never mixes with
/// another game on the network.
inline constexpr std::string_view kGameTag = "cubes";

// Discovery, the pair every game shares.
using DiscoveryMessages::kPing;  // 1: its text, then the tag
using DiscoveryMessages::kPong;  // 1: its text, then the tag

// Client to server.
inline constexpr MessageKind kJoinGame{"JOIN_GAME", 1};     // 1: player id, then the tag
inline constexpr MessageKind kPosAndRot{"POS_AND_ROT", 3};  // 1: id, 2: position, 3: rotation y
inline constexpr MessageKind kDisconnect{"disconnect", 2};  // 1: id, 2: host flag

// Server to client.
inline constexpr MessageKind kJoinSuccess{"JOIN_SUCCESS", 1};            // 1: the joiner's id
inline constexpr MessageKind kSpawnPlayer{"SPAWN_PLAYER", 1};            // 1: a player's id
inline constexpr MessageKind kUpdatePosAndRot{"UPDATE_POS_AND_ROT", 3};  // as POS_AND_ROT
inline constexpr MessageKind kUserDisconnected{"USER_DISCONNECTED", 2};  // as disconnect

// Field positions.
inline constexpr std::size_t kIdField = 1;        // every message but PING and PONG
inline constexpr std::size_t kPositionField = 2;  // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kRotationField = 3;  // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kHostFlagField = 2;  // disconnect, USER_DISCONNECTED

inline constexpr std::string_view kHostFlagTrue = Wire::kHostFlagTrue;
inline constexpr std::string_view kHostFlagFalse = Wire::kHostFlagFalse;

}  // namespace Messages

}  // namespace BasicDemo
