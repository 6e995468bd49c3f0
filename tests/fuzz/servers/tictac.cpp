// The tic-tac-toe server: the first two joiners play and later ones watch; moves, the end of
// the game and leaves are relayed to every joined device. Its players are its first two
// records, and they leave only with the whole table (a game over, a player's leave).
#include <string>
#include <string_view>
#include <vector>

#include "PlayerTableAccess.h"
#include "SeedKit.h"
#include "ServerTarget.h"
#include "tictac/TicTacMessages.h"
#include "tictac/TicTacToeServer.h"

namespace serverfuzz {

namespace {

using TicTacToeServerModule::TicTacToeServer;
namespace Messages = TicTac::Messages;

std::string Join(std::string_view id) {
    return Text(Messages::kJoinGame, id, Messages::kGameTag);
}

std::string Mark(std::string_view id, std::string_view type, int row, int column) {
    return Text(Messages::kServerUpdateBoard, id, type, std::to_string(row),
                std::to_string(column));
}

std::string Leave(std::string_view id, std::string_view hostFlag) {
    return Text(Messages::kDisconnect, id, hostFlag);
}

std::vector<Seed> Seeds() {
    const std::string_view square = Messages::kTypeSquare;
    const std::string_view x = Messages::kTypeX;
    const std::string_view no = Messages::kHostFlagFalse;
    const std::string gameOverA = Text(Messages::kServerGameOver, kIdA);
    const std::vector<Seed> own = {
        // Every other message of the table alone, from a device that has not joined.
        Alone("server_update_board", Mark(kIdB, x, 1, 1)),
        Alone("server_game_over", Text(Messages::kServerGameOver, kIdB)),
        Alone("server_game_over_draw",
              Text(Messages::kServerGameOver, kIdB, Messages::kDrawOutcome)),
        Alone("disconnect", Leave(kIdB, no)),
        Alone("join_success", Text(Messages::kJoinSuccess, Messages::kJoinSuccessText)),
        Alone("start_game", Text(Messages::kStartGame, Messages::kStartGameText)),
        Alone("update_board", Text(Messages::kUpdateBoard, kIdB, x, "1", "1")),
        Alone("game_over", Text(Messages::kGameOver, kIdB)),
        Alone("user_disconnected", Text(Messages::kUserDisconnected, kIdB, no)),

        // The host's player wins down the middle column.
        {"game",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)),
          From(kHost, Mark(kIdA, square, 1, 1)), From(kPlayerB, Mark(kIdB, x, 0, 0)),
          From(kHost, Mark(kIdA, square, 0, 1)), From(kPlayerB, Mark(kIdB, x, 2, 2)),
          From(kHost, Mark(kIdA, square, 2, 1)), From(kHost, gameOverA)}},
        // A full board without a line, then a new game between the next two joiners.
        {"draw_then_new_game",
         {From(kPlayerB, Join(kIdB)), From(kPlayerC, Join(kIdC)),
          From(kPlayerB, Mark(kIdB, square, 0, 0)), From(kPlayerC, Mark(kIdC, x, 1, 1)),
          From(kPlayerB, Text(Messages::kServerGameOver, kIdB, Messages::kDrawOutcome)),
          From(kHost, Join(kIdA)), From(kPlayerC, Join(kIdC))}},
        // A third joiner watches: its moves are dropped, its leave takes only its own record.
        {"watcher",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kPlayerC, Join(kIdC)),
          From(kPlayerC, Mark(kIdC, x, 2, 0)), From(kPlayerC, Leave(kIdC, no)),
          From(kPlayerB, Mark(kIdB, x, 2, 0)), From(kHost, Leave(kIdA, no))}},
        // A player's leave ends the game for everyone.
        {"player_leaves",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kPlayerB, Leave(kIdB, no))}},
        // Datagrams naming another player: from the other player, a stranger, a new endpoint.
        {"impostors",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)),
          From(kPlayerB, Mark(kIdA, square, 0, 2)), From(kStranger, gameOverA),
          From(kStranger, Leave(kIdB, Messages::kHostFlagTrue)), From(kStranger, Join(kIdB))}},
        // The host quits mid-game: the other player is told it left.
        EndingTheGame({"host_quits",
                       {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)),
                        From(kHost, Mark(kIdA, square, 1, 1))}}),
    };
    return JoiningGameSeeds(Messages::kJoinGame, Messages::kGameTag, own);
}

}  // namespace

const ServerTarget& FuzzedServer() {
    static const ServerTarget target{
        .name = "tictac",
        .addServer = AddServer<TicTacToeServer>,
        .readRecords = ReadPlayerTable<TicTacToeServer>,
        .forgetRecords = ForgetPlayerTable<TicTacToeServer>,
        .seats = TicTacToeServer::kPlayersPerGame,
        .mayEmpty = true,
        .check = {},
        .seeds = Seeds,
    };
    return target;
}

}  // namespace serverfuzz
