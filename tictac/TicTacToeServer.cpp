#include "tictac/TicTacToeServer.h"

#include <algorithm>
#include <exception>

#include "DiscoveryMessages.h"
#include "GameObject.h"
#include "HandlerBinding.h"
#include "LocalAddress.h"
#include "SingleInstance.h"
#include "UtilsClass.h"
#include "log/Log.h"
#include "tictac/TicTacCanvasManager.h"
#include "tictac/TicTacMessages.h"
#include "tictac/TicTacNetworkManager.h"

namespace TicTacToeServerModule {

engine::Ref<TicTacToeServer> TicTacToeServer::instance;

namespace {

namespace Messages = TicTac::Messages;
using Wire::BuildMessage;
using Wire::FieldCountProblem;
using Wire::FieldOf;
using Wire::HasFields;
constexpr std::string_view kLogTag = "[TicTacToeServer] ";

void ShowAlert(const std::string& text) {
    if (TicTac::TicTacCanvasManager* canvas = TicTac::TicTacCanvasManager::instance.get()) {
        canvas->ShowAlertDialog(text);
    } else {
        engine::Log::Info(std::string(kLogTag) + "no screen to show: " + text);
    }
}

}  // namespace

void TicTacToeServer::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error(std::string(kLogTag) + "needs a UDPComponent on its own object " +
                           gameObject().name);
        return;
    }
    // The handlers and the last step hold a handle, so a removed server is never called.
    const engine::Ref<TicTacToeServer> self(this);
    udpClient->On(std::string(Messages::kPing.name),
                  BindHandler(*this, &TicTacToeServer::OnReceivePing));
    udpClient->On(std::string(Messages::kJoinGame.name),
                  BindHandler(*this, &TicTacToeServer::OnReceiveJoinGame));
    udpClient->On(std::string(Messages::kServerUpdateBoard.name),
                  BindHandler(*this, &TicTacToeServer::OnReceiveUpdateBoard));
    udpClient->On(std::string(Messages::kServerGameOver.name),
                  BindHandler(*this, &TicTacToeServer::OnReceiveGameOver));
    udpClient->On(std::string(Messages::kDisconnect.name),
                  BindHandler(*this, &TicTacToeServer::OnReceiveDisconnect));
    udpClient->BeforeServerCloses([self] {
        if (TicTacToeServer* server = self.get()) server->EmitHostLeaving();
    });
    PublishProbes();
}

void TicTacToeServer::PublishProbes() {
    const engine::Ref<TicTacToeServer> self(this);
    recordsProbe_ = engine::Probe::Publish("tictac.server.records", [self] {
        return self ? std::to_string(self->connectedClients.size()) : std::string();
    });
    droppedProbe_ = engine::Probe::Publish("tictac.server.dropped", [self] {
        return self ? std::to_string(self->droppedCount_) : std::string();
    });
}

void TicTacToeServer::CreateServer() {
    if (!udpClient) return;
    const TicTac::TicTacNetworkManager* manager = TicTac::TicTacNetworkManager::instance.get();
    if (udpClient->GetIP().empty()) {
        ShowAlert("PLEASE CONNECT TO A WIFI NETWORK");
    } else if (manager && manager->serverFound && !udpClient->serverRunning) {
        ShowAlert("THERE ARE SERVER RUNNING ON NETWORK!");
    } else if (udpClient->serverRunning) {
        ShowAlert("SERVER ALREADY RUNNING ON NETWORK!");
    } else {
        udpClient->StartServer();
        // A server half that did not open has said why in an error line.
        if (!udpClient->serverRunning) return;
        engine::Log::Info("UDP Server listening on IP " + udpClient->GetIP() + " and port " +
                          std::to_string(udpClient->serverPort));
        engine::Log::Info("------- server is running -------");
    }
}

std::string TicTacToeServer::generateID() const {
    return UtilsClass::generateID();
}

void TicTacToeServer::OnReceivePing(const UDPEvent& event) {
    LogFailures(kLogTag, [&] {
        if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
        if (!AnswerPing(*udpClient, event))
            Drop(Messages::kPing.name, event, "no sender to answer");
    });
}

void TicTacToeServer::OnReceiveJoinGame(const UDPEvent& event) {
    LogFailures(kLogTag, [&] {
        if (!HasFields(event, Messages::kJoinGame)) {
            Drop(Messages::kJoinGame.name, event, FieldCountProblem(event, Messages::kJoinGame));
            return;
        }
        const std::string& id = event.pack[Messages::kIdField];
        if (id.empty()) {
            Drop(Messages::kJoinGame.name, event, "the player id is empty");
            return;
        }
        if (event.anyIP.IsEmpty()) {
            Drop(Messages::kJoinGame.name, event, "no sender to record");
            return;
        }
        if (FindClient(id)) {
            engine::Log::Info(std::string(kLogTag) + "JOIN_GAME from " + event.anyIP.ToString() +
                              " ignored: player " + id + " has joined already");
            return;
        }

        connectedClients.push_back(Client{id, {}, 0.0f, event.anyIP});
        engine::Log::Info("[INFO] player " + id + ": logged!");
        onlinePlayers = static_cast<int>(connectedClients.size());
        engine::Log::Info("[INFO] Total players: " + std::to_string(onlinePlayers));

        if (onlinePlayers == 1) {
            EmitResponse(event.anyIP);
            engine::Log::Info("[INFO]sended to connected player : JOIN_SUCCESS");
        } else if (onlinePlayers == 2) {
            EmitStartGameInBroadcast(connectedClients.back());
        }
        // Later joiners are recorded and watch: nothing is sent to them now.
    });
}

void TicTacToeServer::OnReceiveUpdateBoard(const UDPEvent& event) {
    engine::Log::Info("receive update board");
    if (!HasFields(event, Messages::kServerUpdateBoard)) {
        Drop(Messages::kServerUpdateBoard.name, event,
             FieldCountProblem(event, Messages::kServerUpdateBoard));
        return;
    }
    const std::string& type = event.pack[Messages::kTypeField];
    const std::string& row = event.pack[Messages::kRowField];
    const std::string& column = event.pack[Messages::kColumnField];
    if (!TicTac::IsMarkType(type) || !TicTac::ReadCellIndex(row) ||
        !TicTac::ReadCellIndex(column)) {
        Drop(Messages::kServerUpdateBoard.name, event,
             "not a mark on the board: type \"" + type + "\", row \"" + row + "\", column \"" +
                 column + "\"");
        return;
    }
    const Client* mover = PlayerOfSender(event, Messages::kServerUpdateBoard.name);
    if (!mover) return;
    BuildMessage(message_, Messages::kUpdateBoard, mover->id, type, row, column);
    SendToEveryRecord("send update board");
}

void TicTacToeServer::OnReceiveGameOver(const UDPEvent& event) {
    engine::Log::Info("receive game over");
    if (!HasFields(event, Messages::kServerGameOver)) {
        Drop(Messages::kServerGameOver.name, event,
             FieldCountProblem(event, Messages::kServerGameOver));
        return;
    }
    const Client* mover = PlayerOfSender(event, Messages::kServerGameOver.name);
    if (!mover) return;
    // Only the one outcome the clients know travels on; anything else would read as a loss.
    if (TicTac::FieldOf(event, Messages::kOutcomeField) == Messages::kDrawOutcome) {
        BuildMessage(message_, Messages::kGameOver, mover->id, Messages::kDrawOutcome);
    } else {
        BuildMessage(message_, Messages::kGameOver, mover->id);
    }
    SendToEveryRecord("send game over");
    connectedClients.clear();
}

void TicTacToeServer::OnReceiveDisconnect(const UDPEvent& event) {
    if (!HasFields(event, Messages::kDisconnect)) {
        Drop(Messages::kDisconnect.name, event, FieldCountProblem(event, Messages::kDisconnect));
        return;
    }
    if (!MayEndGame(event)) {
        Drop(Messages::kDisconnect.name, event,
             "the sender is neither a joined device nor this device");
        return;
    }
    BuildMessage(message_, Messages::kUserDisconnected, event.pack[Messages::kIdField],
                 event.pack[Messages::kHostFlagField]);
    SendToEveryRecord("send disconnect");
    connectedClients.clear();
}

void TicTacToeServer::EmitHostLeaving() {
    if (!udpClient || !udpClient->serverRunning || connectedClients.empty()) return;
    const TicTac::TicTacNetworkManager* manager = TicTac::TicTacNetworkManager::instance.get();
    const std::string hostId = manager ? manager->myId : std::string();
    BuildMessage(message_, Messages::kUserDisconnected, hostId, Messages::kHostFlagTrue);
    for (const Client& client : connectedClients) {
        if (!hostId.empty() && client.id == hostId) continue;  // this device is closing
        engine::Log::Info("send disconnect");
        udpClient->EmitToClient(std::string_view(message_), client.remoteEP);
    }
    connectedClients.clear();
}

const TicTacToeServer::Client* TicTacToeServer::FindClient(std::string_view id) const {
    const auto found = std::find_if(connectedClients.begin(), connectedClients.end(),
                                    [id](const Client& client) { return client.id == id; });
    return found == connectedClients.end() ? nullptr : &*found;
}

void TicTacToeServer::EmitResponse(const IPEndPoint& endpoint) {
    BuildMessage(message_, Messages::kJoinSuccess, Messages::kJoinSuccessText);
    udpClient->EmitToClient(std::string_view(message_), endpoint);
}

void TicTacToeServer::EmitStartGameInBroadcast(const Client& /*record*/) {
    BuildMessage(message_, Messages::kStartGame, Messages::kStartGameText);
    for (const Client& client : connectedClients) {
        udpClient->EmitToClient(std::string_view(message_), client.remoteEP);
    }
}

const TicTacToeServer::Client* TicTacToeServer::PlayerOfSender(const UDPEvent& event,
                                                               std::string_view what) {
    const std::string& id = event.pack[Messages::kIdField];
    const auto found = std::find_if(connectedClients.begin(), connectedClients.end(),
                                    [&id](const Client& client) { return client.id == id; });
    if (found == connectedClients.end()) {
        Drop(what, event, "no joined player has the id \"" + id + "\"");
        return nullptr;
    }
    if (event.anyIP != found->remoteEP) {
        Drop(what, event, "player " + id + " joined from " + found->remoteEP.ToString());
        return nullptr;
    }
    if (static_cast<std::size_t>(found - connectedClients.begin()) >= kPlayersPerGame) {
        Drop(what, event, "player " + id + " joined after the game was full and only watches");
        return nullptr;
    }
    return &*found;
}

bool TicTacToeServer::MayEndGame(const UDPEvent& event) const {
    if (event.anyIP.IsEmpty()) return false;
    const bool fromRecord =
        std::any_of(connectedClients.begin(), connectedClients.end(),
                    [&event](const Client& client) { return client.remoteEP == event.anyIP; });
    return fromRecord || FromOwnClient(event.anyIP);
}

bool TicTacToeServer::FromOwnClient(const IPEndPoint& sender) const {
    if (!udpClient || sender.port != udpClient->clientPort) return false;
    const std::vector<InterfaceAddress> addresses = ListInterfaceAddresses();
    return std::any_of(addresses.begin(), addresses.end(), [&sender](const InterfaceAddress& a) {
        return a.address == sender.address;
    });
}

void TicTacToeServer::SendToEveryRecord(std::string_view logLine) {
    for (const Client& client : connectedClients) {
        engine::Log::Info(logLine);
        udpClient->EmitToClient(std::string_view(message_), client.remoteEP);
    }
}

void TicTacToeServer::Drop(std::string_view what, const UDPEvent& event, std::string_view reason) {
    ++droppedCount_;
    engine::Log::Info(std::string(kLogTag) + std::string(what) + " from " + event.anyIP.ToString() +
                      " dropped: " + std::string(reason));
}

}  // namespace TicTacToeServerModule
