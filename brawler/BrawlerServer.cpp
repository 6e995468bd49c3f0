#include "brawler/BrawlerServer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "GameObject.h"
#include "GameServer.h"
#include "HandlerBinding.h"
#include "LogSummer.h"
#include "PoseText.h"
#include "SingleInstance.h"
#include "World.h"
#include "automation/OwnerProbes.h"
#include "brawler/BrawlerLooks.h"
#include "brawler/BrawlerNames.h"
#include "log/Log.h"

namespace GangServer {

namespace {

namespace Messages = GangFighter::Messages;
using GangFighter::kDamagePerHit;
using GangFighter::kMaxHealth;
using Wire::BuildMessage;

/// Forgotten devices remembered at once: beyond, a flood of strangers' moves goes unanswered.
constexpr std::size_t kMaxAnswered = 64;
/// A frame this late means the host itself stood still: nobody counts as silent for it.
constexpr double kStallSeconds = 1.0;

constexpr std::array kFighterCommands = {
    Messages::kCommandWalk, Messages::kCommandWalkBack, Messages::kCommandIdle,
    Messages::kCommandJump, Messages::kCommandGrab,     Messages::kCommandDamage,
    Messages::kCommandDead, Messages::kCommandPunch,    Messages::kCommandKick,
};

bool IsFighterCommand(std::string_view command) {
    return std::find(kFighterCommands.begin(), kFighterCommands.end(), command) !=
           kFighterCommands.end();
}

}  // namespace

engine::Ref<UDPServer> UDPServer::instance;

void UDPServer::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = OwnEndpoint(*this, drops_.tag());
    if (!udpClient) return;
    const engine::Ref<UDPServer> self(this);
    // Hits stay EachActs: two genuine hits of one attacker on one target may read alike.
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPing, &UDPServer::OnReceivePing},
                     {Messages::kJoin, &UDPServer::OnReceiveJoin, Copies::OnceActs},
                     {Messages::kPosAndRot, &UDPServer::OnReceivePosAndRot},
                     {Messages::kPhysicsDamage, &UDPServer::OnReceiveDamage},
                     {Messages::kAnimation, &UDPServer::OnReceiveAnimation},
                     {Messages::kDisconnect, &UDPServer::OnReceiveDisconnect, Copies::OnceActs},
                 });
    // A host that falls behind relays each fighter's newest place, not seconds of old ones.
    udpClient->KeepLatestOnly(std::string(Messages::kPosAndRot.name), Messages::kIdField);
    udpClient->BeforeServerCloses([self] {
        if (UDPServer* server = self.get()) server->EmitHostLeaving();
    });
    PublishProbes();
}

void UDPServer::PublishProbes() {
    using engine::PublishOf;
    recordsProbe_ = PublishOf(*this, "brawler.server.records", [](const UDPServer& server) {
        return std::to_string(server.connectedClients.size());
    });
    droppedProbe_ = PublishOf(*this, "brawler.server.dropped", [](const UDPServer& server) {
        return std::to_string(server.drops_.count());
    });
}

void UDPServer::Update() {
    const double now = Now();
    if (now - lastUpdate_ > kStallSeconds) {
        // What came while this device stood still waits in the queue: it counts as heard now.
        for (Client& record : connectedClients) record.lastHeard = now;
    }
    lastUpdate_ = now;
    for (std::size_t i = 0; i < connectedClients.size();) {
        Client& record = connectedClients[i];
        record.timeOut = static_cast<float>(now - record.lastHeard);
        if (now - record.lastHeard <= kSilenceSeconds) {
            ++i;
            continue;
        }
        engine::Log::Info(std::string(drops_.tag()) + "player " + record.id + " went silent");
        EmitLeaveAndRemove(record, Messages::kHostFlagFalse);
    }
}

void UDPServer::CreateServer() {
    if (!udpClient) return;
    auto alert = [this](std::string_view text) {
        if (showAlert) {
            showAlert(std::string(text));
        } else {
            engine::Log::Info(std::string(drops_.tag()) +
                              "no screen to show: " + std::string(text));
        }
    };
    if (udpClient->GetIP().empty()) {
        alert(GangFighter::kTextNoWifiServer);
        return;
    }
    if (serverFoundElsewhere && serverFoundElsewhere() && !udpClient->serverRunning) {
        alert(GangFighter::kTextServerElsewhere);
        return;
    }
    if (!udpClient->serverRunning) {
        if (!OpenGameServer(*udpClient)) {  // its error line says why
            alert(GangFighter::kTextCouldNotStart);
            return;
        }
        if (copyHostNameToLogin) copyHostNameToLogin();
    }
    if (emitJoin) emitJoin();
}

void UDPServer::OnReceivePing(const UDPEvent& event) {
    if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
    AnswerPingOrDrop(*udpClient, event, Messages::kGameTag, drops_);
}

void UDPServer::OnReceiveJoin(const UDPEvent& event) {
    const std::string_view what = Messages::kJoin.name;
    if (const std::optional<JoinProblem> problem =
            JoinProblemOf(event, Messages::kJoin, Messages::kIdField, Messages::kGameTag)) {
        Drop(what, event, problem->reason, problem->kind);
        return;
    }
    const std::string& position = event.pack[Messages::kSpawnPositionField];
    if (const std::string problem = PoseText::PositionProblem(position); !problem.empty()) {
        Drop(what, event, "spawn position: " + problem);
        return;
    }
    const std::string& lookText = event.pack[Messages::kLookField];
    const std::optional<int> look = GangFighter::ReadLookIndex(lookText);
    if (!look) {
        Drop(what, event, "look \"" + DropLog::Quote(lookText) + "\" is not 0 to 2");
        return;
    }
    const std::string& id = event.pack[Messages::kIdField];
    if (!connectedClients.AdmitsJoin(event, id, drops_)) return;

    Client record;
    record.id = id;
    record.name = GangFighter::CleanPlayerName(event.pack[Messages::kNameField]);
    record.position = position;
    record.character_index = *look;
    record.remoteEP = event.anyIP;
    record.lastHeard = Now();
    LogSummer::Repeat("[INFO] player " + record.name + ": logged!");
    const Client& joiner = connectedClients.Add(std::move(record));
    onlinePlayers = static_cast<int>(connectedClients.size());
    LogSummer::Repeat("[INFO] Total players: " + std::to_string(onlinePlayers));

    EmitResponse(joiner, event.anyIP);
    LogSummer::Repeat("[INFO]sended to connected player : JOIN_SUCCESS");
    EmitPlayersToPlayer(joiner, event.anyIP);
    EmitPlayerInBroadcast(joiner);
}

void UDPServer::OnReceivePosAndRot(const UDPEvent& event) {
    const std::string_view what = Messages::kPosAndRot.name;
    if (!CheckFields(event, Messages::kPosAndRot)) return;
    const std::string& position = event.pack[Messages::kPositionField];
    const std::string& rotation = event.pack[Messages::kRotationField];
    // Relayed exactly as it came, so it must read wholly as the numbers it claims.
    std::string problem = PoseText::PositionProblem(position);
    if (problem.empty()) problem = PoseText::RotationProblem(rotation);
    if (!problem.empty()) {
        Drop(what, event, problem);
        return;
    }
    if (!connectedClients.contains(event.pack[Messages::kIdField]) &&
        !connectedClients.OfEndpoint(event.anyIP)) {
        AnswerForgotten(event);
        return;
    }
    Client* record = RecordOfSender(event, what);
    if (!record) return;
    Heard(*record);
    record->position.assign(position);
    record->rotation.assign(rotation);
    BroadcastEmitPlayerPosAndRot(*record);
}

void UDPServer::OnReceiveAnimation(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kAnimation)) return;
    Client* record = RecordOfSender(event, Messages::kAnimation.name);
    if (!record) return;
    const std::string& command = event.pack[Messages::kCommandField];
    if (!IsFighterCommand(command)) {
        Drop(Messages::kAnimation.name, event,
             "\"" + DropLog::Quote(command) + "\" is no fighter's animation");
        return;
    }
    Heard(*record);
    record->animation.assign(command);
    BuildMessage(message_, Messages::kUpdatePlayerAnimator, record->id, record->animation);
    connectedClients.SendToAllBut(*udpClient, record, message_);
}

void UDPServer::OnReceiveDamage(const UDPEvent& event) {
    const std::string_view what = Messages::kPhysicsDamage.name;
    if (!CheckFields(event, Messages::kPhysicsDamage)) return;
    // The attacker reports its own hits: field 1 must be the sender's own record.
    Client* attacker = RecordOfSender(event, what);
    if (!attacker) return;
    const std::string& targetId = event.pack[Messages::kTargetField];
    Client* target = connectedClients.Find(targetId);
    if (!target) {
        Drop(what, event, "no joined player has the id \"" + DropLog::Quote(targetId) + "\"",
             DropKind::Refused);
        return;
    }
    if (target == attacker) {
        Drop(what, event, "player " + attacker->id + " cannot hit itself", DropKind::Refused);
        return;
    }
    Heard(*attacker);
    // No death: the tenth hit brings the count back to full.
    const int health = target->health - kDamagePerHit;
    target->health = health >= 1 ? health : kMaxHealth;
    EmitTargetDamageInBroadcast(*attacker, *target);
}

void UDPServer::OnReceiveDisconnect(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kDisconnect)) return;
    const Client* leaver = RecordOfSender(event, Messages::kDisconnect.name);
    if (!leaver) return;
    engine::Log::Info("user: " + leaver->name + " try to disconnect");
    EmitLeaveAndRemove(*leaver, PlayerTable<Client>::HostFlagOf(*udpClient, *leaver));
}

void UDPServer::EmitHostLeaving() {
    if (!udpClient || !udpClient->serverRunning || connectedClients.empty()) return;
    const Client* host = connectedClients.HostRecord(*udpClient);
    std::string id;
    if (host) {
        id = host->id;
    } else if (ownPlayerId) {
        id = ownPlayerId();
    }
    BuildMessage(message_, Messages::kUserDisconnected, id, Messages::kHostFlagTrue);
    engine::Log::Info("send disconnect");
    // This device is closing, so its copies cannot wait for later frames.
    for (int copy = 0; copy < GangFighter::kHostLeaveCopies; ++copy)
        connectedClients.SendToAllBut(*udpClient, host, message_);
    EmptyTable();
}

void UDPServer::EmptyTable() {
    connectedClients.clear();
    answered_.clear();
}

void UDPServer::EmitResponse(const Client& client, const IPEndPoint& endpoint) {
    BuildMessage(message_, Messages::kJoinSuccess, client.id, client.name, client.position,
                 std::to_string(client.character_index));
    SendOneOff(endpoint);
}

void UDPServer::EmitPlayersToPlayer(const Client& client, const IPEndPoint& endpoint) {
    for (const Client& other : connectedClients) {
        if (&other == &client) continue;
        BuildMessage(message_, Messages::kSpawnPlayer, other.id, other.name, other.position,
                     std::to_string(other.character_index));
        SendOneOff(endpoint);
        LogSummer::Repeat("[INFO] player sended");
    }
    LogSummer::Repeat("[INFO]sended all online players to connected player : SPAWN_PLAYER");
}

void UDPServer::EmitPlayerInBroadcast(const Client& client) {
    BuildMessage(message_, Messages::kSpawnPlayer, client.id, client.name, client.position,
                 std::to_string(client.character_index));
    for (const Client& other : connectedClients) {
        if (&other == &client) continue;
        LogSummer::Repeat("sending second player");
        SendOneOff(other.remoteEP);
    }
}

void UDPServer::BroadcastEmitPlayerPosAndRot(const Client& client) {
    BuildMessage(message_, Messages::kUpdatePosAndRot, client.id, client.position, client.rotation);
    connectedClients.SendToAllBut(*udpClient, &client, message_);
}

void UDPServer::EmitTargetDamageInBroadcast(const Client& attacker, const Client& target) {
    // Once: a copy would be one more hit on every device that counts hits as they come, and
    // the health it carries mends a lost report at the next one.
    char health[8];
    const auto end = std::to_chars(health, health + sizeof health, target.health).ptr;
    BuildMessage(message_, Messages::kUpdatePlayerDamage, attacker.id, target.id,
                 std::string_view(health, static_cast<std::size_t>(end - health)));
    connectedClients.SendToAll(*udpClient, message_);
}

void UDPServer::EmitLeaveAndRemove(const Client& leaver, std::string_view hostFlag) {
    // The record is copied out first: removing it moves the table's records.
    const std::string id = leaver.id;
    BuildMessage(message_, Messages::kUserDisconnected, id, hostFlag);
    SendOneOffToAllBut(&leaver);
    connectedClients.Remove(id);
}

UDPServer::Client* UDPServer::RecordOfSender(const UDPEvent& event, std::string_view what) {
    std::string problem;
    Client* record = connectedClients.OfSender(event, Messages::kIdField, problem);
    if (!record) Drop(what, event, problem, DropKind::Refused);
    return record;
}

bool UDPServer::CheckFields(const UDPEvent& event, const MessageKind& kind) {
    if (Wire::HasFields(event, kind)) return true;
    Drop(kind.name, event, Wire::FieldCountProblem(event, kind));
    return false;
}

void UDPServer::AnswerForgotten(const UDPEvent& event) {
    const std::string& id = event.pack[Messages::kIdField];
    Drop(Messages::kPosAndRot.name, event,
         "no joined player has the id \"" + DropLog::Quote(id) + "\"", DropKind::Refused);
    if (event.anyIP.IsEmpty() || !udpClient) return;
    const double now = Now();
    std::erase_if(answered_,
                  [now](const Answered& a) { return now - a.at >= kUnknownAnswerSeconds; });
    const bool told = std::any_of(answered_.begin(), answered_.end(),
                                  [&](const Answered& a) { return a.to == event.anyIP; });
    if (told || answered_.size() >= kMaxAnswered) return;
    answered_.push_back({event.anyIP, now});
    BuildMessage(message_, Messages::kUserDisconnected, id, Messages::kHostFlagTrue);
    udpClient->EmitToClient(std::string_view(message_), event.anyIP);
}

void UDPServer::SendOneOff(const IPEndPoint& to) {
    udpClient->EmitToClientRepeated(message_, to);
}

void UDPServer::SendOneOffToAllBut(const Client* skipped) {
    for (const Client& record : connectedClients)
        if (&record != skipped) SendOneOff(record.remoteEP);
}

void UDPServer::Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
                     DropKind kind) {
    drops_.Drop(what, event.anyIP, reason, kind);
}

void UDPServer::Heard(Client& record) const {
    record.lastHeard = Now();
    record.timeOut = 0.0f;
}

double UDPServer::Now() const {
    return gameObject().world().time().realtimeSinceStartup();
}

}  // namespace GangServer
