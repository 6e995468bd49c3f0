#include "basic/BasicServer.h"

#include <exception>

#include "DiscoveryMessages.h"
#include "HandlerBinding.h"
#include "NumberText.h"
#include "SingleInstance.h"
#include "TextEncoding.h"
#include "UtilsClass.h"
#include "basic/BasicMessages.h"
#include "basic/BasicNetworkManager.h"
#include "log/Log.h"

namespace BasicDemo {

engine::Ref<BasicServer> BasicServer::instance;

namespace {

constexpr std::string_view kLogTag = "[BasicServer] ";

void LogDropped(std::string_view what, const UDPEvent& event, std::string_view reason) {
    engine::Log::Info(std::string(kLogTag) + std::string(what) + " from " + event.anyIP.ToString() +
                      " dropped: " + std::string(reason));
}

bool CheckFields(const UDPEvent& event, const MessageKind& kind) {
    if (HasFields(event, kind)) return true;
    LogDropped(kind.name, event,
               std::to_string(event.pack.empty() ? 0 : event.pack.size() - 1) + " fields, " +
                   std::to_string(kind.fieldCount) + " needed");
    return false;
}

/// What is wrong with a position and rotation pair, or "" when both read as numbers.
std::string NumberProblem(std::string_view position, std::string_view rotation) {
    try {
        UtilsClass::StringToVector3(position);
        const std::string_view mark = rotation.find(',') != std::string_view::npos ? "," : ".";
        ReadNumberTolerant(rotation, mark, NumberLocale::Device());
    } catch (const NumberTextError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

void BasicServer::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error(std::string(kLogTag) + "needs a UDPComponent on its own object");
        return;
    }
    // The handlers and the last step hold a handle, so a removed server is never called.
    const engine::Ref<BasicServer> self(this);
    udpClient->On(std::string(Messages::kPing.name),
                  BindHandler(*this, &BasicServer::OnReceivePing));
    udpClient->On(std::string(Messages::kJoinGame.name),
                  BindHandler(*this, &BasicServer::OnReceiveJoinGame));
    udpClient->On(std::string(Messages::kPosAndRot.name),
                  BindHandler(*this, &BasicServer::OnReceivePosAndRot));
    udpClient->On(std::string(Messages::kDisconnect.name),
                  BindHandler(*this, &BasicServer::OnReceiveDisconnect));
    udpClient->BeforeServerCloses([self] {
        if (BasicServer* server = self.get()) server->EmitHostLeaving();
    });
}

void BasicServer::CreateServer() {
    if (!udpClient || udpClient->GetIP().empty()) return;
    const BasicNetworkManager* manager = BasicNetworkManager::instance.get();
    if (manager && manager->serverFound && !udpClient->serverRunning) return;
    if (udpClient->serverRunning) return;
    udpClient->StartServer();
    // A server half that did not open has said why in an error line.
    if (udpClient->serverRunning) engine::Log::Info("------- server is running -------");
}

void BasicServer::OnReceivePing(const UDPEvent& event) {
    LogFailures(kLogTag, [&] {
        if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
        if (!AnswerPing(*udpClient, event))
            LogDropped(Messages::kPing.name, event, "no sender to answer");
    });
}

void BasicServer::OnReceiveJoinGame(const UDPEvent& event) {
    LogFailures(kLogTag, [&] {
        if (!CheckFields(event, Messages::kJoinGame)) return;
        const std::string& id = event.pack[Messages::kIdField];
        if (id.empty()) {
            LogDropped(Messages::kJoinGame.name, event, "the player id is empty");
            return;
        }
        if (connectedClients.contains(id)) return;  // a repeated join

        Client& joiner = connectedClients[id];
        joiner.id = id;
        joiner.remoteEP = event.anyIP;
        onlinePlayers = static_cast<int>(connectedClients.size());
        engine::Log::Info("[INFO] Total players: " + std::to_string(onlinePlayers));

        EmitResponse(joiner);
        EmitPlayersToPlayer(joiner);
        EmitPositionsToPlayer(joiner);
        EmitPlayerInBroadcast(joiner);
    });
}

void BasicServer::OnReceivePosAndRot(const UDPEvent& event) {
    LogFailures(kLogTag, [&] {
        if (!CheckFields(event, Messages::kPosAndRot)) return;
        Client* mover = RecordOfSender(event, Messages::kPosAndRot.name);
        if (!mover) return;
        const std::string& position = event.pack[Messages::kPositionField];
        const std::string& rotation = event.pack[Messages::kRotationField];
        if (const std::string problem = NumberProblem(position, rotation); !problem.empty()) {
            LogDropped(Messages::kPosAndRot.name, event, problem);
            return;
        }
        mover->position = position;
        mover->rotation = rotation;
        BroadcastEmitPlayerPosAndRot(*mover);
    });
}

void BasicServer::OnReceiveDisconnect(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kDisconnect)) return;
    Client* leaver = RecordOfSender(event, Messages::kDisconnect.name);
    if (!leaver) return;
    BuildMessage(message_, Messages::kUserDisconnected, leaver->id,
                 event.pack[Messages::kHostFlagField]);
    SendToAllBut(*leaver);
    connectedClients.erase(event.pack[Messages::kIdField]);
}

void BasicServer::EmitResponse(const Client& joiner) {
    BuildMessage(message_, Messages::kJoinSuccess, joiner.id);
    SendTo(joiner);
    engine::Log::Info("[INFO]sended to connected player : JOIN_SUCCESS");
}

void BasicServer::EmitPlayersToPlayer(const Client& joiner) {
    for (const auto& [id, other] : connectedClients) {
        if (id == joiner.id) continue;
        BuildMessage(message_, Messages::kSpawnPlayer, id);
        SendTo(joiner);
        engine::Log::Info("[INFO] player sended");
    }
    engine::Log::Info("[INFO]sended all online players to connected player : SPAWN_PLAYER");
}

void BasicServer::EmitPositionsToPlayer(const Client& joiner) {
    for (const auto& [id, other] : connectedClients) {
        if (id == joiner.id || other.position.empty()) continue;
        BuildMessage(message_, Messages::kUpdatePosAndRot, id, other.position, other.rotation);
        SendTo(joiner);
    }
}

void BasicServer::EmitPlayerInBroadcast(const Client& joiner) {
    BuildMessage(message_, Messages::kSpawnPlayer, joiner.id);
    SendToAllBut(joiner);
}

void BasicServer::BroadcastEmitPlayerPosAndRot(const Client& mover) {
    BuildMessage(message_, Messages::kUpdatePosAndRot, mover.id, mover.position, mover.rotation);
    SendToAllBut(mover);
}

void BasicServer::EmitHostLeaving() {
    const BasicNetworkManager* manager = BasicNetworkManager::instance.get();
    if (!udpClient || !manager) return;
    // Only a host that joined its own server has a cube that the others show.
    const auto host = connectedClients.find(manager->local_player_id);
    if (host == connectedClients.end()) return;
    BuildMessage(message_, Messages::kUserDisconnected, host->second.id, Messages::kHostFlagTrue);
    SendToAllBut(host->second);
    connectedClients.clear();  // the game ends with this device: nothing is relayed any more
}

BasicServer::Client* BasicServer::RecordOfSender(const UDPEvent& event, std::string_view what) {
    const auto found = connectedClients.find(event.pack[Messages::kIdField]);
    if (found == connectedClients.end()) return nullptr;  // ids without a record are ignored
    Client& record = found->second;
    if (event.anyIP != record.remoteEP) {
        LogDropped(what, event,
                   "player " + record.id + " joined from " + record.remoteEP.ToString());
        return nullptr;
    }
    return &record;
}

void BasicServer::SendTo(const Client& client) {
    EncodeAsciiInto(message_, bytes_);
    udpClient->EmitToClient(std::span<const std::uint8_t>(bytes_), client.remoteEP);
}

void BasicServer::SendToAllBut(const Client& skipped) {
    // A move's relay is the server's busiest path: the text is encoded once, and the copies
    // leave in as few system calls as the kernel allows.
    receivers_.clear();
    for (const auto& [id, client] : connectedClients) {
        if (&client != &skipped) receivers_.push_back(client.remoteEP);
    }
    EncodeAsciiInto(message_, bytes_);
    udpClient->EmitToClients(std::span<const std::uint8_t>(bytes_), receivers_);
}

}  // namespace BasicDemo
