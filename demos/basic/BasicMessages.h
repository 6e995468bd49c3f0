#pragma once
// The cube demo's messages, declared once for BasicServer and BasicNetworkManager: each name
// with the number of fields after it, and where each field sits (piece 0 is the name).
#include <cstddef>
#include <string>
#include <string_view>

#include "SessionMessages.h"
#include "UDPEvent.h"
#include "WireMessage.h"

namespace BasicDemo {

// The wire helpers, as the game's own names.
using ::MessageKind;
using namespace Wire;

namespace Messages {

// Discovery, the join and the leave, as every game speaks them.
using namespace SessionMessages;

/// Added after the fields of PING, PONG and JOIN_GAME, so the cube demo never mixes with
/// another game on the network.
inline constexpr std::string_view kGameTag = "cubes";

// Client to server.
inline constexpr MessageKind kPosAndRot{"POS_AND_ROT", 3};  // 1: id, 2: position, 3: rotation y

// Server to client.
inline constexpr MessageKind kSpawnPlayer{"SPAWN_PLAYER", 1};            // 1: a player's id
inline constexpr MessageKind kUpdatePosAndRot{"UPDATE_POS_AND_ROT", 3};  // as POS_AND_ROT

// Field positions.
inline constexpr std::size_t kPositionField = 2;  // POS_AND_ROT, UPDATE_POS_AND_ROT
inline constexpr std::size_t kRotationField = 3;  // POS_AND_ROT, UPDATE_POS_AND_ROT

}  // namespace Messages

}  // namespace BasicDemo
