// The pool server: the first two joiners play solids and stripes and later ones watch; the
// shooter's cue and force and the host's ball positions are relayed, pockets and settled shots
// decide the turn, and the black, a concession or a seated player's leave ends the game with
// the whole table.
#include <string>
#include <string_view>
#include <vector>

#include "PlayerTableAccess.h"
#include "SeedKit.h"
#include "ServerTarget.h"
#include "pool/PoolMessages.h"
#include "pool/PoolServer.h"

namespace serverfuzz {

namespace {

using PoolServerModule::PoolServer;
namespace Messages = Pool::Messages;

/// What a game keeps between datagrams stays within a game's bounds.
std::string ShotStateProblem() {
    const PoolServer* server = PoolServer::instance.get();
    if (!server) return {};
    if (server->ballsPocketed.size() > 1) return "the shot holds more than one first ball";
    PoolServer& live = *PoolServer::instance;
    const Pool::PocketedCounters& count = live.counters();
    if (count.pocketedSolidBalls < 0 || count.pocketedSolidBalls > Pool::kBallsPerGroup ||
        count.pocketedStripeBalls < 0 || count.pocketedStripeBalls > Pool::kBallsPerGroup)
        return "a group has more balls down than it has";
    if (!server->gameRunning()) {
        if (!server->ballsPocketed.empty()) return "a shot outlives its game";
        return {};
    }
    if (server->currentPlayer != server->playerOne && server->currentPlayer != server->playerTwo)
        return "the shooter is no seated player";
    return {};
}

std::string Join(std::string_view id) {
    return Text(Messages::kJoinGame, id, Messages::kGameTag);
}
std::string Settle(std::string_view id) {
    return Text(Messages::kUpdateChangeTurn, id);
}
std::string Pocket(std::string_view id, std::string_view ball) {
    return Text(Messages::kDestroyBall, id, ball);
}
std::string Cue(std::string_view id) {
    return Text(Messages::kSendPosAndRot, id, "1.5", "-2", "0", "0,7071068", "0", "0,7071068");
}
std::string Ball(std::string_view id, std::string_view ball) {
    return Text(Messages::kSendBallPos, id, ball, "3.25", "-12", "0", "0", "0", "1");
}
std::string Force(std::string_view id, std::string_view force) {
    return Text(Messages::kSendCueForce, id, force);
}
std::string Leave(std::string_view id, std::string_view hostFlag) {
    return Text(Messages::kDisconnect, id, hostFlag);
}

std::vector<Seed> Seeds() {
    const std::string_view no = Messages::kHostFlagFalse;
    const std::vector<Seed> own = {
        // Every other message of the table alone, from a device that has not joined.
        Alone("update_change_turn", Settle(kIdB)),
        Alone("send_pos_and_rot", Cue(kIdB)),
        Alone("send_ball_pos", Ball(kIdB, "3")),
        Alone("send_cue_force", Force(kIdB, "50")),
        Alone("destroy_ball", Pocket(kIdB, "3")),
        Alone("update_game_over", Text(Messages::kUpdateGameOver, kIdB)),
        Alone("disconnect", Leave(kIdB, no)),
        Alone("join_success", Text(Messages::kJoinSuccess, Messages::kJoinSuccessText)),
        Alone("start_game", Text(Messages::kStartGame, Messages::kStartGameText)),
        Alone("change_turn", Text(Messages::kChangeTurn, kIdB)),
        Alone("update_cue_pos_and_rot",
              Text(Messages::kUpdateCuePosAndRot, "1", "2", "0", "0", "0", "1")),
        Alone("update_ball_pos", Text(Messages::kUpdateBallPos, "3", "1", "2", "0", "0", "0", "1")),
        Alone("update_cue_force", Text(Messages::kUpdateCueForce, "50")),
        Alone("update_destroy_ball", Text(Messages::kUpdateDestroyBall, "3", "1", "0")),
        Alone("game_over", Text(Messages::kGameOver, Messages::kGroupSolid)),
        Alone("user_disconnected", Text(Messages::kUserDisconnected, kIdB, no)),

        // The host's player breaks and keeps the table, the other device's player misses, the
        // host clears its group and sinks the black.
        {"game",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kHost, Ball(kIdA, "0")),
          From(kHost, Pocket(kIdA, "1")), From(kHost, Pocket(kIdA, "9")), From(kHost, Settle(kIdA)),
          From(kHost, Settle(kIdA)), From(kPlayerB, Cue(kIdB)), From(kPlayerB, Force(kIdB, "62,5")),
          From(kHost, Ball(kIdA, "15")), From(kHost, Settle(kIdA)), From(kHost, Pocket(kIdA, "2")),
          From(kHost, Pocket(kIdA, "3")), From(kHost, Pocket(kIdA, "4")),
          From(kHost, Pocket(kIdA, "5")), From(kHost, Pocket(kIdA, "6")),
          From(kHost, Pocket(kIdA, "7")), From(kHost, Pocket(kIdA, "8")),
          From(kHost, Settle(kIdA))}},
        // Bad numbers: a ball that is no number, counted twice, forces beyond the bar, a second
        // force in one turn.
        {"bad_numbers",
         {From(kPlayerB, Join(kIdB)), From(kHost, Join(kIdA)), From(kHost, Pocket(kIdA, "abc")),
          From(kHost, Pocket(kIdA, "16")), From(kHost, Pocket(kIdA, "4")),
          From(kHost, Pocket(kIdA, "4")), From(kPlayerB, Force(kIdB, "inf")),
          From(kPlayerB, Force(kIdB, "1e9")), From(kPlayerB, Force(kIdB, "10")),
          From(kPlayerB, Force(kIdB, "20")), From(kHost, Settle(kIdA))}},
        // A watcher's cue, force, concession and leave; then the stripe player concedes.
        {"watcher",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kPlayerC, Join(kIdC)),
          From(kPlayerC, Cue(kIdC)), From(kPlayerC, Force(kIdC, "50")),
          From(kPlayerC, Text(Messages::kUpdateGameOver, kIdC)), From(kPlayerC, Leave(kIdC, no)),
          From(kPlayerB, Text(Messages::kUpdateGameOver, kIdB))}},
        // Datagrams naming another player: from the other player, a stranger, a new endpoint.
        {"impostors",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kPlayerB, Pocket(kIdA, "8")),
          From(kStranger, Settle(kIdA)), From(kStranger, Force(kIdA, "100")),
          From(kStranger, Leave(kIdB, Messages::kHostFlagTrue)), From(kStranger, Join(kIdB))}},
        // A player's leave ends the game for everyone.
        {"player_leaves",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kPlayerB, Leave(kIdB, no))}},
        // The host quits mid-shot: the other player is told it left.
        EndingTheGame(
            {"host_quits",
             {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kHost, Ball(kIdA, "0"))}}),
        // A cue whose last rotation field fills the largest datagram.
        Stretched({"huge_cue",
                   {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kHost, Cue(kIdA))}}),
    };
    return JoiningGameSeeds(Messages::kJoinGame, Messages::kGameTag, own);
}

}  // namespace

const ServerTarget& FuzzedServer() {
    static const ServerTarget target{
        .name = "pool",
        .addServer = AddServer<PoolServer>,
        .readRecords = ReadPlayerTable<PoolServer>,
        // The table alone must not go: a game left running with no records is no state the
        // server can reach, so the next input starts from a game's end.
        .forgetRecords =
            [] {
                if (PoolServer* server = PoolServer::instance.get()) server->EndGame();
            },
        .seats = PoolServer::kPlayersPerGame,
        .mayEmpty = true,
        .check = ShotStateProblem,
        .seeds = Seeds,
    };
    return target;
}

}  // namespace serverfuzz
