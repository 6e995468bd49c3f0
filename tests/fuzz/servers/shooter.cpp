// The shooter server: the first two joiners play and later ones only get their answer; moves,
// jumps and animations are relayed from their own endpoints, hits count only between the two
// players, the tenth hit ends the round for everyone, a respawn restores its player at its own
// point, and a player's leave or the host's ends the game with the whole table.
#include <string>
#include <string_view>
#include <vector>

#include "DropLog.h"
#include "PlayerTableAccess.h"
#include "SeedKit.h"
#include "ServerTarget.h"
#include "shooter2d/ShooterMessages.h"
#include "shooter2d/ShooterServer.h"

namespace serverfuzz {

namespace {

using Shooter2D::ShooterServer;
namespace Messages = Shooter2D::Messages;

/// Health stays within its bounds, and one round has one death: a dead record is out of the
/// round, and no two records lie dead at once.
std::string RoundProblem() {
    const ShooterServer* server = ShooterServer::instance.get();
    if (!server) return {};
    int dead = 0;
    for (const ShooterServer::Client& client : server->connectedClients) {
        const std::string who = "player \"" + DropLog::Quote(client.id) + "\" ";
        if (client.maxHealth != Shooter2D::kMaxHealth) return who + "has another full health";
        if (client.health < 0 || client.health > client.maxHealth)
            return who + "has health " + std::to_string(client.health);
        if (!client.isDead) continue;
        ++dead;
        if (client.inRound) return who + "is dead and still in the round";
        if (!server->IsSeated(client)) return who + "died without playing";
    }
    if (dead > 1) return "two players lie dead in one game";
    return {};
}

std::string Join(std::string_view id, std::string_view name, std::string_view avatar) {
    return Text(Messages::kJoinGame, id, name, avatar, Messages::kGameTag);
}
std::string Respawn(std::string_view id, std::string_view avatar) {
    return Text(Messages::kRespawn, id, "Again", avatar);
}
std::string Move(std::string_view id) {
    return Text(Messages::kPosAndRot, id, "-12.5;0,75;0", "0;0;0;1");
}
std::string Hit(std::string_view target) {
    return Text(Messages::kDamage, target);
}
std::string Leave(std::string_view id, std::string_view hostFlag) {
    return Text(Messages::kDisconnect, id, hostFlag);
}

std::vector<Seed> Seeds() {
    const std::string_view no = Messages::kHostFlagFalse;
    const std::vector<Seed> own = {
        // Every other message of the table alone, from a device that has not joined.
        Alone("respawn", Respawn(kIdB, "1")),
        Alone("pos_and_rot", Move(kIdB)),
        Alone("jump", Text(Messages::kJump, kIdB)),
        Alone("animation", Text(Messages::kAnimation, kIdB, Messages::kTriggerRun)),
        Alone("damage", Hit(kIdB)),
        Alone("disconnect", Leave(kIdB, no)),
        Alone("join_success", Text(Messages::kJoinSuccess, kIdB, "Ben", "1", "0")),
        Alone("spawn_player", Text(Messages::kSpawnPlayer, kIdB, "Ben", "1", "1")),
        Alone("respawn_player", Text(Messages::kRespawnPlayer, kIdB, "Ben", "1", "1")),
        Alone("update_pos_and_rot", Text(Messages::kUpdatePosAndRot, kIdB, "1;2;0", "0;0;0;1")),
        Alone("update_jump", Text(Messages::kUpdateJump, kIdB)),
        Alone("update_player_animator",
              Text(Messages::kUpdatePlayerAnimator, kIdB, Messages::kTriggerShoot)),
        Alone("game_over", Text(Messages::kGameOver, kIdB)),
        Alone("update_player_damage", Text(Messages::kUpdatePlayerDamage, kIdB, "90")),
        Alone("user_disconnected", Text(Messages::kUserDisconnected, kIdB, no)),

        // The other device's player kills the host's with ten hits; late shots of both; both
        // respawn and the host's player hits back.
        {"round",
         {From(kHost, Join(kIdA, "Anna", "1")),
          From(kPlayerB, Join(kIdB, "Ben", "3")),
          From(kHost, Move(kIdA)),
          From(kPlayerB, Text(Messages::kJump, kIdB)),
          From(kPlayerB, Text(Messages::kAnimation, kIdB, Messages::kTriggerShoot)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kPlayerB, Hit(kIdA)),
          From(kHost, Hit(kIdB)),
          From(kPlayerB, Hit(kIdA)),
          From(kHost, Respawn(kIdA, "2")),
          From(kPlayerB, Respawn(kIdB, "4")),
          From(kHost, Hit(kIdB))}},
        // Bad fields: avatars out of range, numbers that do not read, triggers of no fighter.
        {"bad_fields",
         {From(kHost, Join(kIdA, "Anna", "5")), From(kHost, Join(kIdA, "Anna", "0")),
          From(kPlayerB, Join(kIdB, "", "4")), From(kHost, Respawn(kIdA, "-1")),
          From(kPlayerB, Text(Messages::kPosAndRot, kIdB, "inf;0;0", "0;0;0;1")),
          From(kPlayerB, Text(Messages::kPosAndRot, kIdB, "1;2;3", "0;0;1")),
          From(kPlayerB, Text(Messages::kAnimation, kIdB, "OnFly")),
          From(kPlayerB, Text(Messages::kAnimation, kIdC, Messages::kTriggerIdle))}},
        // A third joiner moves, hits, is hit, respawns and leaves; the game goes on.
        {"third_joiner",
         {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "3")),
          From(kPlayerC, Join(kIdC, "Cy", "4")), From(kPlayerC, Move(kIdC)),
          From(kPlayerC, Hit(kIdA)), From(kPlayerB, Hit(kIdC)), From(kPlayerC, Respawn(kIdC, "0")),
          From(kPlayerC, Leave(kIdC, no)), From(kPlayerB, Hit(kIdA))}},
        // Datagrams naming another player: from the other player, a stranger, itself.
        {"impostors",
         {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "3")),
          From(kPlayerB, Move(kIdA)), From(kStranger, Hit(kIdA)), From(kPlayerB, Hit(kIdB)),
          From(kStranger, Respawn(kIdA, "1")),
          From(kStranger, Leave(kIdB, Messages::kHostFlagTrue)),
          From(kStranger, Join(kIdB, "Ben", "3"))}},
        // A player's leave ends the game for everyone.
        {"player_leaves",
         {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "3")),
          From(kPlayerB, Leave(kIdB, no))}},
        // The host quits mid-round: the other player is told it left.
        EndingTheGame({"host_quits",
                       {From(kHost, Join(kIdA, "Anna", "1")),
                        From(kPlayerB, Join(kIdB, "Ben", "3")), From(kPlayerB, Hit(kIdA))}}),
        // A move whose rotation fills the largest datagram.
        Stretched({"huge_move",
                   {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "3")),
                    From(kPlayerB, Move(kIdB))}}),
    };
    const JoinText join = [](std::string_view id, std::optional<std::string_view> tag) {
        return tag ? Text(Messages::kJoinGame, id, "Player", "0", *tag)
                   : Text(Messages::kJoinGame, id, "Player", "0");
    };
    return JoiningGameSeeds(join, Messages::kGameTag, own);
}

}  // namespace

const ServerTarget& FuzzedServer() {
    static const ServerTarget target{
        .name = "shooter",
        .addServer = AddServer<ShooterServer>,
        .readRecords = ReadPlayerTable<ShooterServer>,
        // As a player's leave empties it: the state the server is in after any game's end.
        .forgetRecords =
            [] {
                if (ShooterServer* server = ShooterServer::instance.get()) server->EmptyTable();
            },
        .seats = ShooterServer::kPlayersPerGame,
        .mayEmpty = true,
        .check = RoundProblem,
        .seeds = Seeds,
    };
    return target;
}

}  // namespace serverfuzz
