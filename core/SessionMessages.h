#pragma once
// The messages every game's session speaks alike: discovery, the join and its answers, and a
// player's leaving, with their field positions. A game's message table takes these with
// `using namespace SessionMessages;` and adds its own.
#include <cstddef>
#include <string_view>

#include "DiscoveryMessages.h"
#include "WireMessage.h"

namespace SessionMessages {

using DiscoveryMessages::kPing;  // 1: its text, then the tag
using DiscoveryMessages::kPong;  // 1: its text, then the tag

// Client to server.
inline constexpr MessageKind kJoinGame{"JOIN_GAME", 1};  // 1: player id, then the tag
/// 1: the leaver's id (empty if it never joined), 2: host flag.
inline constexpr MessageKind kDisconnect{"disconnect", 2};

// Server to client.
inline constexpr MessageKind kJoinSuccess{"JOIN_SUCCESS", 1};
/// Games for two players: the second join starts the game.
inline constexpr MessageKind kStartGame{"START_GAME", 1};                // 1: kStartGameText
inline constexpr MessageKind kUserDisconnected{"USER_DISCONNECTED", 2};  // fields of disconnect
inline constexpr std::string_view kJoinSuccessText = "player joined!";
inline constexpr std::string_view kStartGameText = "starting game for 2 players connected!";

// Field positions.
inline constexpr std::size_t kIdField = 1;        // JOIN_GAME, disconnect, USER_DISCONNECTED
inline constexpr std::size_t kTextField = 1;      // JOIN_SUCCESS, START_GAME of two players
inline constexpr std::size_t kHostFlagField = 2;  // disconnect, USER_DISCONNECTED

// Field values.
using Wire::kHostFlagFalse;
using Wire::kHostFlagTrue;

}  // namespace SessionMessages
