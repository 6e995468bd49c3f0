#include "basic/BasicServer.h"

#include "DiscoveryMessages.h"
#include "GameServer.h"
#include "GameTag.h"
#include "HandlerBinding.h"
#include "NumberText.h"
#include "SingleInstance.h"
#include "UtilsClass.h"
#include "automation/OwnerProbes.h"
#include "basic/BasicMessages.h"
#include "basic/BasicNetworkManager.h"
#include "log/Log.h"

namespace BasicDemo {

engine::Ref<BasicServer> BasicServer::instance;

namespace {

/// What keeps a position and rotation pair from reading wholly as three numbers and one, or
/// "" when both do: the pair is relayed exactly as it came, so nothing else may ride along.
std::string NumberProblem(std::string_view position, std::string_view rotation) {
    std::string problem = UtilsClass::WholeNumbersProblem(position, 3);
    if (problem.empty()) problem = UtilsClass::WholeNumbersProblem(rotation, 1);
    return problem;
}

}  // namespace

void BasicServer::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error(std::string(drops_.tag()) + "needs a UDPComponent on its own object");
        return;
    }
    // The handlers and the last step hold a handle, so a removed server is never called.
    const engine::Ref<BasicServer> self(this);
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPing, &BasicServer::OnReceivePing},
                     {Messages::kJoinGame, &BasicServer::OnReceiveJoinGame},
                     {Messages::kPosAndRot, &BasicServer::OnReceivePosAndRot},
                     {Messages::kDisconnect, &BasicServer::OnReceiveDisconnect},
                 });
    // A host that falls behind relays each cube's newest place, not seconds of old ones.
    udpClient->KeepLatestOnly(std::string(Messages::kPosAndRot.name), Messages::kIdField);
    udpClient->BeforeServerCloses([self] {
        if (BasicServer* server = self.get()) server->EmitHostLeaving();
    });
    recordsProbe_ = engine::PublishOf(*this, "cubes.server.records", [](const BasicServer& server) {
        return std::to_string(server.connectedClients.size());
    });
}

void BasicServer::CreateServer() {
    if (!udpClient || udpClient->GetIP().empty()) return;
    const BasicNetworkManager* manager = BasicNetworkManager::instance.get();
    // A server found while the own half is closed belongs to another device, so none is opened
    // here. With the own half running, serverFound does not stop the call, because a stepped-down
    // server must still reach the branch below.
    if (manager && manager->serverFound && !udpClient->serverRunning) return;
    if (udpClient->serverRunning) {
        if (steppedDown_) engine::Log::Info("------- server is running -------");
        steppedDown_ = false;  // hosting again with the server half it kept
        return;
    }
    OpenGameServer(*udpClient);
}

// Emptying the table also silences moves and leaves: their handlers do not test steppedDown_, but
// without a record RecordOfSender refuses them. Pings and joins need no record, so those handlers
// test the flag themselves.
void BasicServer::StepDown() {
    steppedDown_ = true;
    connectedClients.clear();
    engine::Log::Info(std::string(drops_.tag()) + "another server of the game runs: stepped down");
}

bool BasicServer::hosting() const {
    return udpClient && udpClient->serverRunning && !steppedDown_;
}

void BasicServer::OnReceivePing(const UDPEvent& event) {
    if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
    if (steppedDown_) return;
    AnswerPingOrDrop(*udpClient, event, Messages::kGameTag, drops_);
}

// The checks run from the message to the table: the field count comes first because the id is read
// from the pack by field, and the table is consulted only for a named player of this game with a
// known sender. Each failed check leaves the table as it was.
void BasicServer::OnReceiveJoinGame(const UDPEvent& event) {
    if (steppedDown_) return;
    if (!CheckFields(event, Messages::kJoinGame)) return;
    const std::string& id = event.pack[Messages::kIdField];
    if (id.empty()) {
        drops_.Drop(Messages::kJoinGame.name, event.anyIP, "the player id is empty");
        return;
    }
    if (!GameTag::IsForGame(event, Messages::kJoinGame, Messages::kGameTag)) {
        drops_.Drop(Messages::kJoinGame.name, event.anyIP, "a join to another game",
                    DropKind::Refused);
        return;
    }
    if (event.anyIP.IsEmpty()) {
        drops_.Drop(Messages::kJoinGame.name, event.anyIP, "no sender to record");
        return;
    }
    switch (connectedClients.StandingOf(id, event.anyIP)) {
        case PlayerTable<Client>::JoinStanding::New:
            break;
        case PlayerTable<Client>::JoinStanding::Repeated:
            // A join sent again gets no second record and no second round of messages.
            return;
        case PlayerTable<Client>::JoinStanding::EndpointTaken:
            // An endpoint holds one player, so a new id from an endpoint already in the table is
            // refused, except from this device's own client.
            if (!udpClient->IsOwnClient(event.anyIP)) {
                drops_.Drop(Messages::kJoinGame.name, event.anyIP,
                            connectedClients.EndpointTakenProblem(event.anyIP), DropKind::Refused);
                return;
            }
            // This device's own player joins anew (it lost its game and looks for one): its
            // old cube goes as a player's leave would, and the server stays.
            ForgetOwnPlayer(event.anyIP);
            break;
    }

    // The record must be in the table before the sends below, since they take the stored record
    // and not a temporary. Its position and rotation start empty, which marks a player whose place
    // is not yet known.
    connectedClients.Add(Client{id, {}, {}, 0.0f, event.anyIP});
    // Counted after the add: when the own player rejoins a game of 3, the table goes from 3 to 2
    // and back to 3.
    onlinePlayers = static_cast<int>(connectedClients.size());
    engine::Log::Info("[INFO] Total players: " + std::to_string(onlinePlayers));

    const Client& joiner = *connectedClients.Find(id);
    // The joiner hears of its own success first, then of the other cubes, then of their places, so
    // each cube is announced before it is moved. Example: A and B are in, and only A has a stored
    // position. C is sent one JOIN_SUCCESS, two SPAWN_PLAYER and one UPDATE_POS_AND_ROT, while A
    // and B are each sent one SPAWN_PLAYER for C.
    EmitResponse(joiner);
    EmitPlayersToPlayer(joiner);
    EmitPositionsToPlayer(joiner);
    EmitPlayerInBroadcast(joiner);
}

void BasicServer::OnReceivePosAndRot(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kPosAndRot)) return;
    Client* mover = RecordOfSender(event, Messages::kPosAndRot.name);
    if (!mover) return;
    const std::string& position = event.pack[Messages::kPositionField];
    const std::string& rotation = event.pack[Messages::kRotationField];
    // Both texts are checked before either is stored, so a bad pair leaves the last good position
    // and rotation in the record for later joiners.
    if (const std::string problem = NumberProblem(position, rotation); !problem.empty()) {
        drops_.Drop(Messages::kPosAndRot.name, event.anyIP, problem);
        return;
    }
    mover->position = position;
    mover->rotation = rotation;
    BroadcastEmitPlayerPosAndRot(*mover);
}

// The leaver points into the table, so the message is built and sent before the record is removed.
// The removal takes the id from the event's pack, which outlives the record.
void BasicServer::OnReceiveDisconnect(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kDisconnect)) return;
    const Client* leaver = RecordOfSender(event, Messages::kDisconnect.name);
    if (!leaver) return;
    // The host flag is the server's own knowledge of who hosts, never the leaver's claim.
    BuildMessage(message_, Messages::kUserDisconnected, leaver->id,
                 PlayerTable<Client>::HostFlagOf(*udpClient, *leaver));
    connectedClients.SendToAllBut(*udpClient, leaver, message_);
    connectedClients.Remove(event.pack[Messages::kIdField]);
}

void BasicServer::ForgetOwnPlayer(const IPEndPoint& endpoint) {
    const Client* old = connectedClients.OfEndpoint(endpoint);
    if (!old) return;
    // The host flag is false because only the player goes: the others should drop one cube and
    // stay in the game.
    BuildMessage(message_, Messages::kUserDisconnected, old->id, Messages::kHostFlagFalse);
    connectedClients.SendToAllBut(*udpClient, old, message_);
    // The id is copied first, so that Remove does not work with a reference into the record it
    // erases.
    connectedClients.Remove(std::string(old->id));
}

void BasicServer::EmitResponse(const Client& joiner) {
    BuildMessage(message_, Messages::kJoinSuccess, joiner.id);
    connectedClients.SendTo(*udpClient, joiner, message_);
    engine::Log::Info("[INFO]sended to connected player : JOIN_SUCCESS");
}

void BasicServer::EmitPlayersToPlayer(const Client& joiner) {
    for (const Client& other : connectedClients) {
        if (other.id == joiner.id) continue;
        BuildMessage(message_, Messages::kSpawnPlayer, other.id);
        connectedClients.SendTo(*udpClient, joiner, message_);
        engine::Log::Info("[INFO] player sended");
    }
    engine::Log::Info("[INFO]sended all online players to connected player : SPAWN_PLAYER");
}

void BasicServer::EmitPositionsToPlayer(const Client& joiner) {
    for (const Client& other : connectedClients) {
        // Testing the position alone is enough, because a move stores position and rotation
        // together.
        if (other.id == joiner.id || other.position.empty()) continue;
        BuildMessage(message_, Messages::kUpdatePosAndRot, other.id, other.position,
                     other.rotation);
        connectedClients.SendTo(*udpClient, joiner, message_);
    }
}

void BasicServer::EmitPlayerInBroadcast(const Client& joiner) {
    BuildMessage(message_, Messages::kSpawnPlayer, joiner.id);
    connectedClients.SendToAllBut(*udpClient, &joiner, message_);
}

void BasicServer::BroadcastEmitPlayerPosAndRot(const Client& mover) {
    BuildMessage(message_, Messages::kUpdatePosAndRot, mover.id, mover.position, mover.rotation);
    connectedClients.SendToAllBut(*udpClient, &mover, message_);
}

// Must run while the server half can still send. Without a record for the host it returns early
// and leaves the table untouched.
void BasicServer::EmitHostLeaving() {
    if (!udpClient) return;
    // Only a host that joined its own server has a cube that the others show.
    const Client* host = connectedClients.HostRecord(*udpClient);
    if (!host) return;
    BuildMessage(message_, Messages::kUserDisconnected, host->id, Messages::kHostFlagTrue);
    connectedClients.SendToAllBut(*udpClient, host, message_);
    connectedClients.clear();  // the game ends with this device: nothing is relayed any more
}

// Reads the id field, so callers run CheckFields first. On null the drop is already logged and the
// caller just returns.
BasicServer::Client* BasicServer::RecordOfSender(const UDPEvent& event, std::string_view what) {
    std::string problem;
    Client* record = connectedClients.OfSender(event, Messages::kIdField, problem);
    if (!record) drops_.Drop(what, event.anyIP, problem, DropKind::Refused);
    return record;
}

bool BasicServer::CheckFields(const UDPEvent& event, const MessageKind& kind) {
    if (HasFields(event, kind)) return true;
    drops_.Drop(kind.name, event.anyIP, Wire::FieldCountProblem(event, kind));
    return false;
}

}  // namespace BasicDemo
