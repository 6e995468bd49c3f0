#pragma once
// The tic-tac-toe messages, declared once for TicTacToeServer and TicTacNetworkManager: each
// name with the number of fields it needs after it, and where each field sits (piece 0 is the
// name). Client-to-server messages go by broadcast to the server port; server-to-client
// messages go to one player's endpoint at a time.
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "DiscoveryMessages.h"
#include "UDPEvent.h"
#include "WireMessage.h"

namespace TicTac {

using ::MessageKind;
using Wire::BuildFields;
using Wire::BuildMessage;
using Wire::FieldCountProblem;
using Wire::FieldOf;
using Wire::HasFields;
using Wire::ReadHostFlag;

namespace Messages {

/// Added after the fields of PING, PONG and JOIN_GAME, so tic-tac-toe never mixes with another
/// game on the network.
inline constexpr std::string_view kGameTag = "tictac";

// Discovery, the pair every game shares.
using DiscoveryMessages::kPing;  // 1: its text, then the tag
using DiscoveryMessages::kPong;  // 1: its text, then the tag

// Client to server.
inline constexpr MessageKind kJoinGame{"JOIN_GAME", 1};  // 1: player id, then the tag
/// 1: player id, 2: the mover's type, 3: row, 4: column.
inline constexpr MessageKind kServerUpdateBoard{"SERVER_UPDATE_BOARD", 4};
/// 1: id of the player whose move ended the game; optional 2: kDrawOutcome.
inline constexpr MessageKind kServerGameOver{"SERVER_GAME_OVER", 1};
/// 1: the leaver's id (empty if it never joined), 2: host flag.
inline constexpr MessageKind kDisconnect{"disconnect", 2};

// Server to client.
inline constexpr MessageKind kJoinSuccess{"JOIN_SUCCESS", 1};  // 1: kJoinSuccessText
inline constexpr MessageKind kStartGame{"START_GAME", 1};      // 1: kStartGameText
inline constexpr MessageKind kUpdateBoard{"UPDATE_BOARD", 4};  // fields of SERVER_UPDATE_BOARD
inline constexpr MessageKind kGameOver{"GAME_OVER", 1};        // fields of SERVER_GAME_OVER
inline constexpr MessageKind kUserDisconnected{"USER_DISCONNECTED", 2};  // fields of disconnect
inline constexpr std::string_view kJoinSuccessText = "player joined!";
inline constexpr std::string_view kStartGameText = "starting game for 2 players connected!";

// Field positions.
inline constexpr std::size_t kTextField = 1;      // JOIN_SUCCESS, START_GAME
inline constexpr std::size_t kIdField = 1;        // every other message
inline constexpr std::size_t kTypeField = 2;      // SERVER_UPDATE_BOARD, UPDATE_BOARD
inline constexpr std::size_t kRowField = 3;       // SERVER_UPDATE_BOARD, UPDATE_BOARD
inline constexpr std::size_t kColumnField = 4;    // SERVER_UPDATE_BOARD, UPDATE_BOARD
inline constexpr std::size_t kOutcomeField = 2;   // SERVER_GAME_OVER, GAME_OVER (optional)
inline constexpr std::size_t kHostFlagField = 2;  // disconnect, USER_DISCONNECTED

// Field values.
inline constexpr std::string_view kTypeSquare = "square";
inline constexpr std::string_view kTypeX = "x";
/// A full board without a line. Peers that read only field 1 still see a finished game.
inline constexpr std::string_view kDrawOutcome = "draw";
inline constexpr std::string_view kHostFlagTrue = Wire::kHostFlagTrue;
inline constexpr std::string_view kHostFlagFalse = Wire::kHostFlagFalse;

inline constexpr int kBoardSize = 3;

}  // namespace Messages

/// A row or column text: a plain decimal integer from 0 to 2, nothing else.
inline std::optional<int> ReadCellIndex(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value >= Messages::kBoardSize) return std::nullopt;
    return value;
}

/// A mark as the wire spells it: "square" or "x".
inline bool IsMarkType(std::string_view text) {
    return text == Messages::kTypeSquare || text == Messages::kTypeX;
}

}  // namespace TicTac
