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

#include "SessionMessages.h"
#include "UDPEvent.h"
#include "WireMessage.h"

namespace TicTac {

// The wire helpers, as the game's own names.
using ::MessageKind;
using namespace Wire;

namespace Messages {

// Discovery, the join and the leave, as every game speaks them.
using namespace SessionMessages;

/// Added after the fields of PING, PONG and JOIN_GAME, so tic-tac-toe never mixes with another
/// game on the network.
inline constexpr std::string_view kGameTag = "tictac";

// Client to server.
/// 1: player id, 2: the mover's type, 3: row, 4: column.
inline constexpr MessageKind kServerUpdateBoard{"SERVER_UPDATE_BOARD", 4};
/// 1: id of the player whose move ended the game; optional 2: kDrawOutcome.
inline constexpr MessageKind kServerGameOver{"SERVER_GAME_OVER", 1};

// Server to client.
inline constexpr MessageKind kUpdateBoard{"UPDATE_BOARD", 4};  // fields of SERVER_UPDATE_BOARD
inline constexpr MessageKind kGameOver{"GAME_OVER", 1};        // fields of SERVER_GAME_OVER

// Field positions.
inline constexpr std::size_t kIdField = 1;       // every other message
inline constexpr std::size_t kTypeField = 2;     // SERVER_UPDATE_BOARD, UPDATE_BOARD
inline constexpr std::size_t kRowField = 3;      // SERVER_UPDATE_BOARD, UPDATE_BOARD
inline constexpr std::size_t kColumnField = 4;   // SERVER_UPDATE_BOARD, UPDATE_BOARD
inline constexpr std::size_t kOutcomeField = 2;  // SERVER_GAME_OVER, GAME_OVER (optional)

// Field values.
inline constexpr std::string_view kTypeSquare = "square";
inline constexpr std::string_view kTypeX = "x";
/// A full board without a line. Peers that read only field 1 still see a finished game.
inline constexpr std::string_view kDrawOutcome = "draw";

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
