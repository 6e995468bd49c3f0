#include "pool/PoolServer.h"

#include "DiscoveryMessages.h"
#include "GameObject.h"
#include "GameServer.h"
#include "HandlerBinding.h"
#include "LogSummer.h"
#include "RepeatedSends.h"
#include "SingleInstance.h"
#include "automation/OwnerProbes.h"
#include "log/Log.h"

namespace PoolServerModule {

engine::Ref<PoolServer> PoolServer::instance;

namespace {

namespace Messages = Pool::Messages;
using Pool::BallGroup;
using Wire::BuildMessage;

}  // namespace

void PoolServer::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = OwnEndpoint(*this, drops_.tag());
    if (!udpClient) return;
    // The handlers and the last step hold a handle, so a removed server is never called.
    const engine::Ref<PoolServer> self(this);
    BindHandlers(
        *udpClient, *this,
        {
            {Messages::kPing, &PoolServer::OnReceivePing},
            {Messages::kJoinGame, &PoolServer::OnReceiveJoinGame, Copies::OnceActs},
            {Messages::kUpdateChangeTurn, &PoolServer::OnReceiveChangeTurn, Copies::OnceActs},
            {Messages::kSendPosAndRot, &PoolServer::OnReceiveCuePosAndRot},
            {Messages::kSendBallPos, &PoolServer::OnReceiveBallPos},
            {Messages::kSendCueForce, &PoolServer::OnReceiveCueForce, Copies::OnceActs},
            {Messages::kDestroyBall, &PoolServer::OnReceiveDestroyBall, Copies::OnceActs},
            {Messages::kUpdateGameOver, &PoolServer::OnReceiveGameOver, Copies::OnceActs},
            {Messages::kDisconnect, &PoolServer::OnReceiveDisconnect, Copies::OnceActs},
        });
    // A host that falls behind relays the newest cue and the newest place of each ball, not
    // seconds of old ones. Forces, pockets and turns are never dropped so.
    udpClient->KeepLatestOnly(std::string(Messages::kSendPosAndRot.name), Messages::kIdField);
    udpClient->KeepLatestOnly(std::string(Messages::kSendBallPos.name), Messages::kBallField);
    udpClient->BeforeServerCloses([self] {
        if (PoolServer* server = self.get()) server->EmitHostLeaving();
    });
    PublishProbes();
}

void PoolServer::PublishProbes() {
    using engine::PublishOf;
    recordsProbe_ = PublishOf(*this, "pool.server.records", [](const PoolServer& server) {
        return std::to_string(server.connectedClients.size());
    });
    droppedProbe_ = PublishOf(*this, "pool.server.dropped", [](const PoolServer& server) {
        return std::to_string(server.drops_.count());
    });
    shooterProbe_ = PublishOf(*this, "pool.server.currentPlayer",
                              [](const PoolServer& server) { return server.currentPlayer; });
}

void PoolServer::CreateServer() {
    if (!udpClient) return;
    auto alert = [this](const std::string& text) {
        if (showAlert) {
            showAlert(text);
        } else {
            engine::Log::Info(std::string(drops_.tag()) + "no screen to show: " + text);
        }
    };
    if (udpClient->GetIP().empty()) {
        alert("Please Connect to Wifi Hotspot");
    } else if (udpClient->serverRunning) {
        alert("SERVER ALREADY RUNNING ON NETWORK!");
    } else {
        OpenGameServer(*udpClient);  // one that did not open has said why in an error line
    }
}

Pool::PocketedCounters& PoolServer::counters() {
    if (sharedCounters) {
        if (Pool::PocketedCounters* shared = sharedCounters()) return *shared;
    }
    return ownCounters_;
}

void PoolServer::OnReceivePing(const UDPEvent& event) {
    if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
    AnswerPingOrDrop(*udpClient, event, Messages::kGameTag, drops_);
}

void PoolServer::OnReceiveJoinGame(const UDPEvent& event) {
    if (const std::optional<JoinProblem> problem =
            JoinProblemOf(event, Messages::kJoinGame, Messages::kIdField, Messages::kGameTag)) {
        Drop(Messages::kJoinGame.name, event, problem->reason, problem->kind);
        return;
    }
    const std::string& id = event.pack[Messages::kIdField];
    if (!connectedClients.AdmitsJoin(event, id, drops_)) return;

    Client record;
    record.id = id;
    record.remoteEP = event.anyIP;
    Client& joiner = connectedClients.Add(std::move(record));
    engine::Log::Info("[INFO] player " + id + ": logged!");
    onlinePlayers = static_cast<int>(connectedClients.size());
    engine::Log::Info("[INFO] Total players: " + std::to_string(onlinePlayers));

    if (onlinePlayers == 1) {
        playerOne = id;
        currentPlayer = id;
        joiner.type = Messages::kGroupSolid;
        EmitResponse(joiner);
        engine::Log::Info("[INFO]sended to connected player : JOIN_SUCCESS");
    } else if (onlinePlayers == 2) {
        joiner.type = Messages::kGroupStripe;
        playerTwo = id;
        EmitStartGameInBroadcast();
    }
    // Later joiners are recorded and watch: nothing is sent to them now.
}

void PoolServer::OnReceiveGameOver(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kUpdateGameOver)) return;
    const Client* conceder = RecordOfSender(event, Messages::kUpdateGameOver.name);
    if (!conceder) return;
    if (!IsSeated(*conceder)) {
        Drop(Messages::kUpdateGameOver.name, event,
             "player " + conceder->id + " only watches and cannot concede", DropKind::Refused);
        return;
    }
    if (!gameRunning_) {
        Drop(Messages::kUpdateGameOver.name, event, "no game runs to concede", DropKind::Refused);
        return;
    }
    engine::Log::Info("receive game over");
    // A concession: the other group wins, so both devices show a win and a loss.
    AnnounceWinner(Pool::OtherGroup(GroupOf(conceder->id)));
}

void PoolServer::OnReceiveDisconnect(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kDisconnect)) return;
    std::string problem;
    const Client* leaver = connectedClients.OfSender(event, Messages::kIdField, problem);
    const bool fromThisDevice = udpClient->IsOwnClient(event.anyIP);
    if (!leaver && !fromThisDevice) {
        Drop(Messages::kDisconnect.name, event, problem, DropKind::Refused);
        return;
    }
    if (!leaver) leaver = connectedClients.HostRecord(*udpClient);
    if (leaver && !IsSeated(*leaver) && !fromThisDevice) {
        // A watcher leaving takes only its own record with it; the game goes on.
        engine::Log::Info(std::string(drops_.tag()) + "watcher " + leaver->id + " left");
        connectedClients.Remove(std::string(leaver->id));
        onlinePlayers = static_cast<int>(connectedClients.size());
        return;
    }
    // A seated player's leave or the host's ends the game. The host flag is the server's own
    // knowledge of who hosts, never the leaver's claim.
    const std::string id = leaver ? leaver->id : event.pack[Messages::kIdField];
    BuildMessage(message_, Messages::kUserDisconnected, id,
                 fromThisDevice ? Messages::kHostFlagTrue : Messages::kHostFlagFalse);
    SendToEveryRecord("send disconnect");
    EndGame();
}

void PoolServer::EmitHostLeaving() {
    if (!udpClient || !udpClient->serverRunning || connectedClients.empty()) return;
    const Client* host = connectedClients.HostRecord(*udpClient);
    BuildMessage(message_, Messages::kUserDisconnected, host ? host->id : std::string(),
                 Messages::kHostFlagTrue);
    engine::Log::Info("send disconnect");
    // This device is closing, so its copies cannot wait for later frames.
    for (int copy = 0; copy < RepeatedSends::kCopies; ++copy)
        connectedClients.SendToAllBut(*udpClient, host, message_);
    EndGame();
}

void PoolServer::EmitResponse(const Client& joiner) {
    BuildMessage(message_, Messages::kJoinSuccess, Messages::kJoinSuccessText);
    udpClient->EmitToClientRepeated(message_, joiner.remoteEP);
}

void PoolServer::EmitStartGameInBroadcast() {
    // Every game starts from zero, whatever the last one left behind.
    counters().Reset();
    pocketedThisGame_.reset();
    ResetShot();
    for (Client& record : connectedClients) record.score = 0;
    currentPlayer = playerOne;
    gameRunning_ = true;
    BuildMessage(message_, Messages::kStartGame, Messages::kStartGameText);
    SendOneOff(nullptr);
}

void PoolServer::AnnounceWinner(BallGroup winner) {
    BuildMessage(message_, Messages::kGameOver, Pool::GroupText(winner));
    SendToEveryRecord("send game over");
    EndGame();
}

void PoolServer::EndGame() {
    connectedClients.clear();
    counters().Reset();
    pocketedThisGame_.reset();
    ResetShot();
    gameRunning_ = false;
}

void PoolServer::ResetShot() {
    ballsPocketed.clear();
    forceTaken_ = false;
}

PoolServer::Client* PoolServer::RecordOfSender(const UDPEvent& event, std::string_view what) {
    std::string problem;
    Client* record = connectedClients.OfSender(event, Messages::kIdField, problem);
    if (!record) Drop(what, event, problem, DropKind::Refused);
    return record;
}

PoolServer::Client* PoolServer::HostPlayerOfSender(const UDPEvent& event, std::string_view what) {
    Client* record = RecordOfSender(event, what);
    if (!record) return nullptr;
    if (!udpClient->IsOwnClient(record->remoteEP)) {
        Drop(what, event, "only the host's own player sends " + std::string(what),
             DropKind::Refused);
        return nullptr;
    }
    if (!gameRunning_) {
        Drop(what, event, "no game runs", DropKind::Refused);
        return nullptr;
    }
    return record;
}

PoolServer::Client* PoolServer::ShooterOfSender(const UDPEvent& event, std::string_view what) {
    Client* record = RecordOfSender(event, what);
    if (!record) return nullptr;
    if (!gameRunning_) {
        Drop(what, event, "no game runs", DropKind::Refused);
        return nullptr;
    }
    if (record->id != currentPlayer) {
        Drop(what, event, "player " + record->id + " does not have the shot", DropKind::Refused);
        return nullptr;
    }
    return record;
}

bool PoolServer::IsSeated(const Client& record) const {
    return connectedClients.IndexOf(record) < kPlayersPerGame;
}

BallGroup PoolServer::GroupOf(std::string_view id) const {
    const Client* record = connectedClients.Find(id);
    if (!record) return BallGroup::None;
    if (record->type == Messages::kGroupSolid) return BallGroup::Solid;
    if (record->type == Messages::kGroupStripe) return BallGroup::Stripe;
    return BallGroup::None;
}

void PoolServer::PassTurn() {
    currentPlayer = currentPlayer == playerOne ? playerTwo : playerOne;
}

bool PoolServer::CheckFields(const UDPEvent& event, const MessageKind& kind) {
    if (Wire::HasFields(event, kind)) return true;
    Drop(kind.name, event, Wire::FieldCountProblem(event, kind));
    return false;
}

void PoolServer::SendToEveryRecord(std::string_view logLine) {
    for (std::size_t i = 0; i < connectedClients.size(); ++i) LogSummer::Repeat(logLine);
    SendOneOff(nullptr);
}

void PoolServer::SendOneOff(const Client* skipped) {
    for (const Client& record : connectedClients)
        if (&record != skipped) udpClient->EmitToClientRepeated(message_, record.remoteEP);
}

void PoolServer::Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
                      DropKind kind) {
    drops_.Drop(what, event.anyIP, reason, kind);
}

}  // namespace PoolServerModule
