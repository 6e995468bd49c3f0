#include "tictac/TicTacToeServer.h"

#include "DiscoveryMessages.h"
#include "GameObject.h"
#include "GameServer.h"
#include "GameTag.h"
#include "HandlerBinding.h"
#include "LogSummer.h"
#include "SingleInstance.h"
#include "UtilsClass.h"
#include "automation/OwnerProbes.h"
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

// Without a canvas the text still reaches the log, so the reason a server was not created is not
// lost.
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
    udpClient = OwnEndpoint(*this, drops_.tag());
    if (!udpClient) return;
    // The handlers and the last step hold a handle, so a removed server is never called.
    const engine::Ref<TicTacToeServer> self(this);
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPing, &TicTacToeServer::OnReceivePing},
                     {Messages::kJoinGame, &TicTacToeServer::OnReceiveJoinGame},
                     {Messages::kServerUpdateBoard, &TicTacToeServer::OnReceiveUpdateBoard},
                     {Messages::kServerGameOver, &TicTacToeServer::OnReceiveGameOver},
                     {Messages::kDisconnect, &TicTacToeServer::OnReceiveDisconnect},
                 });
    udpClient->BeforeServerCloses([self] {
        if (TicTacToeServer* server = self.get()) server->EmitHostLeaving();
    });
    PublishProbes();
}

void TicTacToeServer::PublishProbes() {
    using engine::PublishOf;
    recordsProbe_ = PublishOf(*this, "tictac.server.records", [](const TicTacToeServer& server) {
        return std::to_string(server.connectedClients.size());
    });
    droppedProbe_ = PublishOf(*this, "tictac.server.dropped", [](const TicTacToeServer& server) {
        return std::to_string(server.drops_.count());
    });
}

// The first matching obstacle decides the alert. The host's own client also discovers the server,
// so serverFound can be true because of this very device; testing serverRunning beside it makes a
// second press report the device's own server rather than another one on the network.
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
        OpenGameServer(*udpClient);  // one that did not open has said why in an error line
    }
}

std::string TicTacToeServer::generateID() const {
    return UtilsClass::generateID();
}

void TicTacToeServer::OnReceivePing(const UDPEvent& event) {
    if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
    AnswerPingOrDrop(*udpClient, event, Messages::kGameTag, drops_);
}

void TicTacToeServer::OnReceiveJoinGame(const UDPEvent& event) {
    if (const std::optional<JoinProblem> problem =
            JoinProblemOf(event, Messages::kJoinGame, Messages::kIdField, Messages::kGameTag)) {
        Drop(Messages::kJoinGame.name, event, problem->reason, problem->kind);
        return;
    }
    const std::string& id = event.pack[Messages::kIdField];
    if (!connectedClients.AdmitsJoin(event, id, drops_)) return;

    const Client& joiner = connectedClients.Add(Client{id, {}, 0.0f, event.anyIP});
    engine::Log::Info("[INFO] player " + id + ": logged!");
    onlinePlayers = static_cast<int>(connectedClients.size());
    engine::Log::Info("[INFO] Total players: " + std::to_string(onlinePlayers));

    if (onlinePlayers == 1) {
        EmitResponse(joiner);
        engine::Log::Info("[INFO]sended to connected player : JOIN_SUCCESS");
    } else if (onlinePlayers == 2) {
        EmitStartGameInBroadcast(joiner);
    }
    // Later joiners are recorded and watch: nothing is sent to them now.
}

void TicTacToeServer::OnReceiveUpdateBoard(const UDPEvent& event) {
    LogSummer::Repeat("receive update board");
    if (!HasFields(event, Messages::kServerUpdateBoard)) {
        Drop(Messages::kServerUpdateBoard.name, event,
             FieldCountProblem(event, Messages::kServerUpdateBoard));
        return;
    }
    const std::string& type = event.pack[Messages::kTypeField];
    const std::string& row = event.pack[Messages::kRowField];
    const std::string& column = event.pack[Messages::kColumnField];
    // The texts are checked for being a mark and two cell indexes, then relayed as they came, not
    // rebuilt from the parsed values.
    if (!TicTac::IsMarkType(type) || !TicTac::ReadCellIndex(row) ||
        !TicTac::ReadCellIndex(column)) {
        Drop(Messages::kServerUpdateBoard.name, event,
             "not a mark on the board: type \"" + type + "\", row \"" + row + "\", column \"" +
                 column + "\"");
        return;
    }
    const Client* mover = PlayerOfSender(event, Messages::kServerUpdateBoard.name);
    if (!mover) return;
    // The id comes from the matched record. The move goes to every record, the mover's own
    // included, so clients must expect to get their own moves back.
    BuildMessage(message_, Messages::kUpdateBoard, mover->id, type, row, column);
    SendToEveryRecord("send update board");
}

void TicTacToeServer::OnReceiveGameOver(const UDPEvent& event) {
    LogSummer::Repeat("receive game over");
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
    // Cleared only after the send, which needs the records. From here a game message from either
    // player finds no record and is refused until that player joins again.
    connectedClients.clear();
}

void TicTacToeServer::OnReceiveDisconnect(const UDPEvent& event) {
    if (!HasFields(event, Messages::kDisconnect)) {
        Drop(Messages::kDisconnect.name, event, FieldCountProblem(event, Messages::kDisconnect));
        return;
    }
    // Uses RecordOfSender rather than PlayerOfSender, because watchers may leave as well.
    const Client* leaver = RecordOfSender(event, Messages::kDisconnect.name);
    if (!leaver) return;
    if (!IsPlayer(*leaver)) {
        // A watcher leaving takes only its own record with it; the game goes on.
        engine::Log::Info(std::string(kLogTag) + "watcher " + leaver->id + " left");
        connectedClients.Remove(leaver->id);
        return;
    }
    // The host flag is the server's own knowledge of who hosts, never the leaver's claim.
    BuildMessage(message_, Messages::kUserDisconnected, leaver->id,
                 PlayerTable<Client>::HostFlagOf(*udpClient, *leaver));
    SendToEveryRecord("send disconnect");
    // One player leaving ends the game for all: the other player and the watchers lose their
    // records too and have to join again.
    connectedClients.clear();
}

void TicTacToeServer::EmitHostLeaving() {
    // An empty table, as after a game over, means there is nobody to tell.
    if (!udpClient || !udpClient->serverRunning || connectedClients.empty()) return;
    const Client* host = connectedClients.HostRecord(*udpClient);
    const TicTac::TicTacNetworkManager* manager = TicTac::TicTacNetworkManager::instance.get();
    // Takes the host's id from its record if it joined, otherwise from the local manager,
    // otherwise leaves it empty. A host that opened the server but never joined has no record.
    const std::string hostId = host ? host->id : manager ? manager->myId : std::string();
    BuildMessage(message_, Messages::kUserDisconnected, hostId, Messages::kHostFlagTrue);
    engine::Log::Info("send disconnect");
    connectedClients.SendToAllBut(*udpClient, host, message_);  // this device is closing
    connectedClients.clear();
}

const TicTacToeServer::Client* TicTacToeServer::FindClient(std::string_view id) const {
    return connectedClients.Find(id);
}

void TicTacToeServer::EmitResponse(const Client& joiner) {
    BuildMessage(message_, Messages::kJoinSuccess, Messages::kJoinSuccessText);
    connectedClients.SendTo(*udpClient, joiner, message_);
}

void TicTacToeServer::EmitStartGameInBroadcast(const Client& /*record*/) {
    // Runs when the table holds exactly two records, so this text reaches the two players and no
    // watcher.
    BuildMessage(message_, Messages::kStartGame, Messages::kStartGameText);
    connectedClients.SendToAll(*udpClient, message_);
}

// A null result has already been logged and counted, so callers simply return.
const TicTacToeServer::Client* TicTacToeServer::RecordOfSender(const UDPEvent& event,
                                                               std::string_view what) {
    std::string problem;
    const Client* record = connectedClients.OfSender(event, Messages::kIdField, problem);
    if (!record) Drop(what, event, problem, DropKind::Refused);
    return record;
}

const TicTacToeServer::Client* TicTacToeServer::PlayerOfSender(const UDPEvent& event,
                                                               std::string_view what) {
    const Client* record = RecordOfSender(event, what);
    // Tested only when a record was found, so one datagram is dropped at most once.
    if (record && !IsPlayer(*record)) {
        Drop(what, event,
             "player " + record->id + " joined after the game was full and only watches",
             DropKind::Refused);
        return nullptr;
    }
    return record;
}

// Playing is purely a matter of position: indexes 0 and 1 play, index 2 and up watch. Removing a
// single player would move a watcher into the game, which is why a player's leaving clears the
// whole table instead.
bool TicTacToeServer::IsPlayer(const Client& record) const {
    return connectedClients.IndexOf(record) < kPlayersPerGame;
}

// Build message_ before calling. The line is logged once per record, so three records give three
// repeats, while the sending is a single call.
void TicTacToeServer::SendToEveryRecord(std::string_view logLine) {
    for (std::size_t i = 0; i < connectedClients.size(); ++i) LogSummer::Repeat(logLine);
    connectedClients.SendToAll(*udpClient, message_);
}

void TicTacToeServer::Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
                           DropKind kind) {
    drops_.Drop(what, event.anyIP, reason, kind);
}

}  // namespace TicTacToeServerModule
