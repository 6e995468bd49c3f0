// The cube demo's server: players join, move their cubes and leave, the host's own player
// among them; every move and leave is relayed to the others.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "DropLog.h"
#include "NumberText.h"
#include "PlayerTableAccess.h"
#include "SeedKit.h"
#include "ServerTarget.h"
#include "UtilsClass.h"
#include "basic/BasicMessages.h"
#include "basic/BasicServer.h"

namespace serverfuzz {

namespace {

using BasicDemo::BasicServer;
namespace Messages = BasicDemo::Messages;

const NumberLocale kDotDevice{".", ""};

/// A stored move is one that read as numbers: a vector, and a rotation beside it.
std::string StoredMoveProblem() {
    const BasicServer* server = BasicServer::instance.get();
    if (!server) return {};
    for (const BasicServer::Client& client : server->connectedClients) {
        if (client.position.empty()) continue;
        const std::string who = "player \"" + DropLog::Quote(client.id) + "\" ";
        try {
            UtilsClass::StringToVector3(client.position);
        } catch (const std::exception&) {
            return who + "stores a position that does not read as a vector: \"" +
                   DropLog::Quote(client.position) + "\"";
        }
        if (client.rotation.empty()) return who + "stores a position without a rotation";
    }
    return {};
}

std::string Join(std::string_view id) {
    return Text(Messages::kJoinGame, id, Messages::kGameTag);
}

std::string Move(std::string_view id, float x, float z, float rotationY) {
    return Text(Messages::kPosAndRot, id, UtilsClass::Vector3ToString({x, 0.5f, z}, kDotDevice),
                UtilsClass::FloatToString(rotationY, kDotDevice));
}

std::string Leave(std::string_view id, std::string_view hostFlag) {
    return Text(Messages::kDisconnect, id, hostFlag);
}

std::vector<Seed> Seeds() {
    const std::string_view no = Messages::kHostFlagFalse;
    const std::string_view yes = Messages::kHostFlagTrue;
    const std::vector<Seed> own = {
        // Every other message of the table alone, from a device that has not joined.
        Alone("pos_and_rot", Move(kIdB, 1.0f, 2.0f, 90.0f)),
        Alone("disconnect", Leave(kIdB, no)),
        Alone("join_success", Text(Messages::kJoinSuccess, kIdB)),
        Alone("spawn_player", Text(Messages::kSpawnPlayer, kIdB)),
        Alone("update_pos_and_rot",
              Text(Messages::kUpdatePosAndRot, kIdB,
                   UtilsClass::Vector3ToString({1.0f, 0.5f, 2.0f}, kDotDevice),
                   UtilsClass::FloatToString(90.0f, kDotDevice))),
        Alone("user_disconnected", Text(Messages::kUserDisconnected, kIdB, no)),

        // The host's player and two others join, move and leave.
        {"game",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kHost, Move(kIdA, 1, 2, 45)),
          From(kPlayerB, Move(kIdB, -3.25f, 0.75f, 180)), From(kPlayerC, Join(kIdC)),
          From(kPlayerB, Leave(kIdB, no)), From(kHost, Move(kIdA, 1.5f, 2, 50)),
          From(kPlayerC, Leave(kIdC, no)), From(kHost, Leave(kIdA, yes))}},
        // A late joiner is told every cube and where it stands; its second join changes nothing.
        {"late_joiner",
         {From(kHost, Join(kIdA)), From(kHost, Move(kIdA, 4, -1, 270)), From(kPlayerB, Join(kIdB)),
          From(kPlayerB, Join(kIdB))}},
        // Datagrams naming another player: from another player, a stranger, a new endpoint.
        {"impostors",
         {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)), From(kPlayerB, Move(kIdA, 9, 9, 0)),
          From(kStranger, Leave(kIdA, yes)), From(kStranger, Join(kIdA)),
          From(kPlayerC, Move(kIdB, 0, 0, 0))}},
        // The host quits mid-game: the others are told it left.
        EndingTheGame({"host_quits",
                       {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)),
                        From(kHost, Move(kIdA, 1, 1, 10))}}),
        // A move whose rotation fills the largest datagram: its relay is too big to send.
        Stretched({"huge_move",
                   {From(kHost, Join(kIdA)), From(kPlayerB, Join(kIdB)),
                    From(kPlayerB, Move(kIdB, 1, 2, 0.5f))}}),
    };
    return JoiningGameSeeds(Messages::kJoinGame, Messages::kGameTag, own);
}

}  // namespace

const ServerTarget& FuzzedServer() {
    static const ServerTarget target{
        .name = "cubes",
        .addServer = AddServer<BasicServer>,
        .readRecords = ReadPlayerTable<BasicServer>,
        .forgetRecords = ForgetPlayerTable<BasicServer>,
        .seats = 0,
        .mayEmpty = false,
        .check = StoredMoveProblem,
        .seeds = Seeds,
    };
    return target;
}

}  // namespace serverfuzz
