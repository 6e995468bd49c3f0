// The brawler server: any number of players join, move, animate and hit each other; a hit
// counts only from its attacker's own endpoint against another record, health runs from 100
// down to 10 and back to 100, a leave takes only its own record, a player silent for ten
// seconds goes, and the host's quit tells everyone.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DropLog.h"
#include "GameObject.h"
#include "PlayerTableAccess.h"
#include "PoseText.h"
#include "SeedKit.h"
#include "ServerTarget.h"
#include "World.h"
#include "brawler/BrawlerMessages.h"
#include "brawler/BrawlerServer.h"

namespace serverfuzz {

namespace {

using GangServer::UDPServer;
namespace Messages = GangFighter::Messages;

/// Each record as only accepted messages make it: health within its cycle, a look, a place
/// that reads, one record per endpoint, and nobody kept past its silence.
std::string RecordProblem() {
    const UDPServer* server = UDPServer::instance.get();
    if (!server) return {};
    const double now = server->gameObject().world().time().realtimeSinceStartup();
    for (const UDPServer::Client& client : server->connectedClients) {
        const std::string who = "player \"" + DropLog::Quote(client.id) + "\" ";
        if (client.health < GangFighter::kDamagePerHit || client.health > GangFighter::kMaxHealth)
            return who + "has health " + std::to_string(client.health);
        if (client.character_index < 0 || client.character_index > 2)
            return who + "has look " + std::to_string(client.character_index);
        if (!PoseText::ReadPosition(client.position))
            return who + "stores the position \"" + DropLog::Quote(client.position) + "\"";
        if (!client.rotation.empty() && !PoseText::ReadRotation(client.rotation))
            return who + "stores the rotation \"" + DropLog::Quote(client.rotation) + "\"";
        if (now - client.lastHeard > UDPServer::kSilenceSeconds)
            return who + "is kept after " + std::to_string(now - client.lastHeard) +
                   " s of silence";
        for (const UDPServer::Client& other : server->connectedClients) {
            if (&other != &client && other.remoteEP == client.remoteEP)
                return who + "shares its endpoint with player \"" + DropLog::Quote(other.id) + "\"";
        }
    }
    return {};
}

std::string Join(std::string_view id, std::string_view name, std::string_view look) {
    return Text(Messages::kJoin, id, name, "1;0;-2,5", look, Messages::kGameTag);
}
std::string Move(std::string_view id) {
    return Text(Messages::kPosAndRot, id, "-12.5;0,75;3", "0;0,7071068;0;0,7071068");
}
std::string Animation(std::string_view id, std::string_view command) {
    return Text(Messages::kAnimation, id, command);
}
std::string Hit(std::string_view attacker, std::string_view target) {
    return Text(Messages::kPhysicsDamage, attacker, target);
}
std::string Leave(std::string_view id, std::string_view hostFlag) {
    return Text(Messages::kDisconnect, id, hostFlag);
}

/// A datagram with the most frames after it: time passes.
Datagram Waiting(std::uint8_t sender, std::string text) {
    return {Control{sender, 3, false, false}, std::move(text)};
}

std::vector<Seed> Seeds() {
    const std::string_view no = Messages::kHostFlagFalse;
    const std::string_view yes = Messages::kHostFlagTrue;
    Seed silence{"silence",
                 {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "2"))}};
    // Ten and a half seconds of the host alone moving: the other player goes.
    for (int i = 0; i < 210; ++i) silence.datagrams.push_back(Waiting(kHost, Move(kIdA)));
    silence.datagrams.push_back(From(kPlayerB, Move(kIdB)));  // and is told the game went
    std::vector<Seed> own = {
        // Every other message of the table alone, from a device that has not joined.
        Alone("pos_and_rot", Move(kIdB)),
        Alone("animation", Animation(kIdB, Messages::kCommandWalk)),
        Alone("damage", Hit(kIdB, kIdA)),
        Alone("disconnect", Leave(kIdB, no)),
        Alone("join_success", Text(Messages::kJoinSuccess, kIdB, "Ben", "1;0;0", "1")),
        Alone("spawn_player", Text(Messages::kSpawnPlayer, kIdB, "Ben", "1;0;0", "1")),
        Alone("update_pos_and_rot", Text(Messages::kUpdatePosAndRot, kIdB, "1;2;0", "0;0;0;1")),
        Alone("update_player_damage", Text(Messages::kUpdatePlayerDamage, kIdA, kIdB, "90")),
        Alone("update_player_animator",
              Text(Messages::kUpdatePlayerAnimator, kIdB, Messages::kCommandPunch)),
        Alone("user_disconnected", Text(Messages::kUserDisconnected, kIdB, no)),

        // Three players fight: eleven hits of one on another, one back, moves and attacks.
        {"fight",
         {From(kHost, Join(kIdA, "Anna", "1")),
          From(kPlayerB, Join(kIdB, "Ben", "2")),
          From(kPlayerC, Join(kIdC, "", "0")),
          From(kHost, Move(kIdA)),
          From(kPlayerB, Animation(kIdB, Messages::kCommandPunch)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerB, Hit(kIdB, kIdA)),
          From(kPlayerC, Animation(kIdC, Messages::kCommandKick)),
          From(kPlayerC, Hit(kIdC, kIdB)),
          From(kPlayerC, Move(kIdC)),
          From(kPlayerC, Leave(kIdC, no)),
          From(kHost, Hit(kIdA, kIdB))}},
        // Bad fields: looks out of range, places that do not read, commands of no fighter.
        {"bad_fields",
         {From(kHost, Join(kIdA, "Anna", "3")),
          From(kHost, Text(Messages::kJoin, kIdA, "Anna", "NaN;0;0", "1", Messages::kGameTag)),
          From(kHost, Join(kIdA, "Anna", "0")), From(kPlayerB, Join(kIdB, "Ben", "01")),
          From(kPlayerB, Join(kIdB, "Ben", "2")),
          From(kPlayerB, Text(Messages::kPosAndRot, kIdB, "inf;0;0", "0;0;0;1")),
          From(kPlayerB, Text(Messages::kPosAndRot, kIdB, "1;2;3", "0;0;1")),
          From(kPlayerB, Animation(kIdB, "IsFlying")), From(kPlayerB, Hit(kIdB, kIdB)),
          From(kPlayerB, Text(Messages::kDisconnect, kIdB))}},
        // Datagrams naming another player, or a player nobody is.
        {"impostors",
         {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "2")),
          From(kPlayerB, Move(kIdA)), From(kStranger, Hit(kIdA, kIdB)),
          From(kStranger, Hit("nobody", kIdB)), From(kPlayerB, Hit(kIdA, kIdB)),
          From(kStranger, Leave(kIdB, yes)), From(kStranger, Join(kIdB, "Ben", "2")),
          From(kPlayerB, Join(kIdC, "Cy", "0")), From(kStranger, Move("nobody"))}},
        // The host's player leaves first, then another player.
        {"leaves",
         {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "2")),
          From(kPlayerC, Join(kIdC, "Cy", "0")), From(kHost, Leave(kIdA, no)),
          From(kPlayerB, Leave(kIdB, yes)), From(kPlayerB, Leave(kIdB, yes))}},
        silence,
        // The host quits mid-fight: the others are told it left.
        EndingTheGame({"host_quits",
                       {From(kHost, Join(kIdA, "Anna", "1")),
                        From(kPlayerB, Join(kIdB, "Ben", "2")), From(kPlayerB, Hit(kIdB, kIdA))}}),
        // A move whose rotation fills the largest datagram.
        Stretched({"huge_move",
                   {From(kHost, Join(kIdA, "Anna", "1")), From(kPlayerB, Join(kIdB, "Ben", "2")),
                    From(kPlayerB, Move(kIdB))}}),
    };
    const JoinText join = [](std::string_view id, std::optional<std::string_view> tag) {
        return tag ? Text(Messages::kJoin, id, "Fighter", "0;0;0", "0", *tag)
                   : Text(Messages::kJoin, id, "Fighter", "0;0;0", "0");
    };
    return JoiningGameSeeds(join, Messages::kGameTag, own);
}

}  // namespace

const ServerTarget& FuzzedServer() {
    static const ServerTarget target{
        .name = "brawler",
        .addServer = AddServer<UDPServer>,
        .readRecords = ReadPlayerTable<UDPServer>,
        // The table a new game starts with.
        .forgetRecords =
            [] {
                if (UDPServer* server = UDPServer::instance.get()) server->EmptyTable();
            },
        .seats = 0,
        .mayEmpty = false,
        .forgetsSilent = true,
        .check = RecordProblem,
        .seeds = Seeds,
    };
    return target;
}

}  // namespace serverfuzz
