#include "shooter2d/ShooterServer.h"

#include <optional>

#include "GameServer.h"
#include "HandlerBinding.h"
#include "LogSummer.h"
#include "RepeatedSends.h"
#include "SingleInstance.h"
#include "automation/OwnerProbes.h"
#include "log/Log.h"
#include "shooter2d/Gunners.h"

namespace Shooter2D {

engine::Ref<ShooterServer> ShooterServer::instance;

void ShooterServer::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = OwnEndpoint(*this, drops_.tag());
    if (!udpClient) return;
    // The handlers and the last step hold a handle, so a removed server is never called.
    const engine::Ref<ShooterServer> self(this);
    // Hits stay EachActs: two genuine hits in a second are the same text.
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPing, &ShooterServer::OnReceivePing},
                     {Messages::kJoinGame, &ShooterServer::OnReceiveJoinGame, Copies::OnceActs},
                     {Messages::kRespawn, &ShooterServer::OnReceiveRespawn, Copies::OnceActs},
                     {Messages::kPosAndRot, &ShooterServer::OnReceivePosAndRot},
                     {Messages::kJump, &ShooterServer::OnReceiveJump},
                     {Messages::kDamage, &ShooterServer::OnReceiveDamage},
                     {Messages::kAnimation, &ShooterServer::OnReceiveAnimation},
                     {Messages::kDisconnect, &ShooterServer::OnReceiveDisconnect, Copies::OnceActs},
                 });
    // A host that falls behind relays each player's newest place, not seconds of old ones.
    udpClient->KeepLatestOnly(std::string(Messages::kPosAndRot.name), Messages::kIdField);
    udpClient->BeforeServerCloses([self] {
        if (ShooterServer* server = self.get()) server->EmitHostLeaving();
    });
    PublishProbes();
}

void ShooterServer::PublishProbes() {
    using engine::PublishOf;
    recordsProbe_ = PublishOf(*this, "shooter.server.records", [](const ShooterServer& server) {
        return std::to_string(server.connectedClients.size());
    });
    droppedProbe_ = PublishOf(*this, "shooter.server.dropped", [](const ShooterServer& server) {
        return std::to_string(server.drops_.count());
    });
}

void ShooterServer::CreateServer() {
    if (!udpClient) return;
    if (udpClient->GetIP().empty()) {
        const std::string text(kTextNoWifiServer);
        if (showAlert) {
            showAlert(text);
        } else {
            engine::Log::Info(std::string(drops_.tag()) + "no screen to show: " + text);
        }
        return;
    }
    if ((serverFoundElsewhere && serverFoundElsewhere()) || udpClient->serverRunning) return;
    OpenGameServer(*udpClient);  // one that did not open has said why in an error line
}

void ShooterServer::OnReceivePing(const UDPEvent& event) {
    if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
    AnswerPingOrDrop(*udpClient, event, Messages::kGameTag, drops_);
}

void ShooterServer::OnReceiveJoinGame(const UDPEvent& event) {
    if (const std::optional<JoinProblem> problem =
            JoinProblemOf(event, Messages::kJoinGame, Messages::kIdField, Messages::kGameTag)) {
        Drop(Messages::kJoinGame.name, event, problem->reason, problem->kind);
        return;
    }
    if (!CheckPlayerFields(event, Messages::kJoinGame)) return;
    const std::string& id = event.pack[Messages::kIdField];
    if (!connectedClients.AdmitsJoin(event, id, drops_)) return;

    Client record;
    record.id = id;
    record.name = CleanPlayerName(event.pack[Messages::kNameField]);
    record.avatar = event.pack[Messages::kAvatarField];
    record.remoteEP = event.anyIP;
    record.spawnPoint =
        connectedClients.empty() ? Messages::kSpawnPointFirst : Messages::kSpawnPointSecond;
    engine::Log::Info("[INFO] player " + id + ": logged!");
    const Client& joiner = connectedClients.Add(std::move(record));
    onlinePlayers = static_cast<int>(connectedClients.size());
    engine::Log::Info("[INFO] Total players: " + std::to_string(onlinePlayers));

    EmitResponse(joiner, event.anyIP);
    engine::Log::Info("[INFO]sended to connected player : JOIN_SUCCESS");
    // Only the two players are introduced: a later joiner is shown to nobody.
    if (IsSeated(joiner)) {
        EmitPlayersToPlayer(joiner, event.anyIP);
        EmitPlayerInBroadcast(joiner);
    }
}

void ShooterServer::OnReceiveRespawn(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kRespawn)) return;
    Client* record = RecordOfSender(event, Messages::kRespawn.name);
    if (!record || !CheckPlayerFields(event, Messages::kRespawn)) return;
    record->isDead = false;
    record->health = record->maxHealth;
    record->inRound = true;
    record->name = CleanPlayerName(event.pack[Messages::kNameField]);
    record->avatar = event.pack[Messages::kAvatarField];
    EmitRespawnPlayer(*record, event.anyIP);
    if (IsSeated(*record)) EmitPlayerInBroadcast(*record);
}

void ShooterServer::OnReceivePosAndRot(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kPosAndRot)) return;
    Client* record = RecordOfSender(event, Messages::kPosAndRot.name);
    if (!record) return;
    const std::string& position = event.pack[Messages::kPositionField];
    const std::string& rotation = event.pack[Messages::kRotationField];
    // Relayed exactly as it came, so it must read wholly as the numbers it claims.
    std::string problem = PositionProblem(position);
    if (problem.empty()) problem = RotationProblem(rotation);
    if (!problem.empty()) {
        Drop(Messages::kPosAndRot.name, event, problem);
        return;
    }
    record->position.assign(position);
    record->rotation.assign(rotation);
    BroadcastEmitPlayerPosAndRot(*record);
}

void ShooterServer::OnReceiveJump(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kJump)) return;
    if (const Client* record = RecordOfSender(event, Messages::kJump.name))
        BroadcastEmitPlayerJump(*record);
}

void ShooterServer::OnReceiveAnimation(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kAnimation)) return;
    Client* record = RecordOfSender(event, Messages::kAnimation.name);
    if (!record) return;
    const std::string& trigger = event.pack[Messages::kTriggerField];
    if (!IsRelayedTrigger(trigger)) {
        Drop(Messages::kAnimation.name, event,
             "\"" + DropLog::Quote(trigger) + "\" is no fighter's trigger");
        return;
    }
    record->animation.assign(trigger);
    BuildMessage(message_, Messages::kUpdatePlayerAnimator, record->id, record->animation);
    connectedClients.SendToAllBut(*udpClient, record, message_);
}

void ShooterServer::OnReceiveDamage(const UDPEvent& event) {
    if (!CheckFields(event, Messages::kDamage)) return;
    const std::string_view what = Messages::kDamage.name;
    // The message names only the target: the shooter is whoever sent it.
    const Client* shooter = connectedClients.OfEndpoint(event.anyIP);
    if (!shooter) {
        Drop(what, event, "no joined player sends from " + event.anyIP.ToString(),
             DropKind::Refused);
        return;
    }
    if (!IsSeated(*shooter)) {
        Drop(what, event, "player " + shooter->id + " is no player of the game", DropKind::Refused);
        return;
    }
    Client* target = connectedClients.Find(event.pack[Messages::kTargetField]);
    if (!target) {
        Drop(what, event,
             "no joined player has the id \"" + DropLog::Quote(event.pack[Messages::kTargetField]) +
                 "\"",
             DropKind::Refused);
        return;
    }
    if (target == shooter) {
        Drop(what, event, "player " + shooter->id + " cannot hit itself", DropKind::Refused);
        return;
    }
    if (!IsSeated(*target)) {
        Drop(what, event, "player " + target->id + " is no player of the game", DropKind::Refused);
        return;
    }
    // A target out of the round, or a shot of a player who died since (a late datagram), changes
    // nothing and is answered with the health as it stands.
    if (target->inRound && !shooter->isDead) {
        if (target->health - kDamagePerHit >= 1) {
            target->health -= kDamagePerHit;
        } else if (!target->isDead) {
            target->kills = 0;
            target->isDead = true;
            EmitTargetDeathInBroadcast(*target);
            // One death a round: nobody can be hit until it respawns.
            for (Client& record : connectedClients) record.inRound = false;
        }
    }
    EmitTargetDamageInBroadcast(*target);
}

void ShooterServer::OnReceiveDisconnect(const UDPEvent& event) {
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
        // A later joiner leaving takes only its own record with it; the game goes on.
        engine::Log::Info(std::string(drops_.tag()) + "player " + leaver->id + " left");
        connectedClients.Remove(std::string(leaver->id));
        return;
    }
    // A player's leave or the host's ends the game. The host flag is the server's own
    // knowledge of who hosts, never the leaver's claim.
    const std::string id = leaver ? leaver->id : event.pack[Messages::kIdField];
    BuildMessage(message_, Messages::kUserDisconnected, id,
                 fromThisDevice ? Messages::kHostFlagTrue : Messages::kHostFlagFalse);
    for (std::size_t i = 0; i < connectedClients.size(); ++i) LogSummer::Repeat("send disconnect");
    SendOneOffToAllBut(nullptr);
    EmptyTable();
}

void ShooterServer::EmitHostLeaving() {
    if (!udpClient || !udpClient->serverRunning || connectedClients.empty()) return;
    const Client* host = connectedClients.HostRecord(*udpClient);
    BuildMessage(message_, Messages::kUserDisconnected, host ? host->id : std::string(),
                 Messages::kHostFlagTrue);
    engine::Log::Info("send disconnect");
    // This device is closing, so its copies cannot wait for later frames.
    for (int copy = 0; copy < RepeatedSends::kCopies; ++copy)
        connectedClients.SendToAllBut(*udpClient, host, message_);
    EmptyTable();
}

void ShooterServer::EmptyTable() {
    connectedClients.clear();
}

bool ShooterServer::IsSeated(const Client& record) const {
    return connectedClients.IndexOf(record) < kPlayersPerGame;
}

void ShooterServer::EmitResponse(const Client& client, const IPEndPoint& endpoint) {
    BuildMessage(message_, Messages::kJoinSuccess, client.id, client.name, client.avatar,
                 client.spawnPoint);
    SendOneOff(endpoint);
}

void ShooterServer::EmitPlayersToPlayer(const Client& client, const IPEndPoint& endpoint) {
    for (const Client& other : connectedClients) {
        if (&other == &client || !IsSeated(other)) continue;
        BuildMessage(message_, Messages::kSpawnPlayer, other.id, other.name, other.avatar,
                     other.spawnPoint);
        SendOneOff(endpoint);
    }
    engine::Log::Info("[INFO]sended all online players to connected player : SPAWN_PLAYER");
}

void ShooterServer::EmitPlayerInBroadcast(const Client& client) {
    BuildMessage(message_, Messages::kSpawnPlayer, client.id, client.name, client.avatar,
                 client.spawnPoint);
    for (const Client& other : connectedClients) {
        if (&other == &client || !IsSeated(other)) continue;
        LogSummer::Repeat("sending second player");
        SendOneOff(other.remoteEP);
    }
}

void ShooterServer::EmitRespawnPlayer(const Client& client, const IPEndPoint& endpoint) {
    BuildMessage(message_, Messages::kRespawnPlayer, client.id, client.name, client.avatar,
                 client.spawnPoint);
    SendOneOff(endpoint);
    LogSummer::Repeat("send respawn player");
}

void ShooterServer::BroadcastEmitPlayerPosAndRot(const Client& client) {
    BuildMessage(message_, Messages::kUpdatePosAndRot, client.id, client.position, client.rotation);
    connectedClients.SendToAllBut(*udpClient, &client, message_);
}

void ShooterServer::BroadcastEmitPlayerJump(const Client& client) {
    BuildMessage(message_, Messages::kUpdateJump, client.id);
    connectedClients.SendToAllBut(*udpClient, &client, message_);
}

void ShooterServer::EmitTargetDeathInBroadcast(const Client& target) {
    BuildMessage(message_, Messages::kGameOver, target.id);
    SendOneOffToAllBut(nullptr);
}

void ShooterServer::EmitTargetDamageInBroadcast(const Client& target) {
    BuildMessage(message_, Messages::kUpdatePlayerDamage, target.id, std::to_string(target.health));
    SendOneOffToAllBut(nullptr);
}

bool ShooterServer::CheckPlayerFields(const UDPEvent& event, const MessageKind& kind) {
    const std::string& avatar = event.pack[Messages::kAvatarField];
    if (ReadAvatarIndex(avatar)) return true;
    Drop(kind.name, event, "avatar \"" + DropLog::Quote(avatar) + "\" is not 0 to 4");
    return false;
}

ShooterServer::Client* ShooterServer::RecordOfSender(const UDPEvent& event, std::string_view what) {
    std::string problem;
    Client* record = connectedClients.OfSender(event, Messages::kIdField, problem);
    if (!record) Drop(what, event, problem, DropKind::Refused);
    return record;
}

bool ShooterServer::CheckFields(const UDPEvent& event, const MessageKind& kind) {
    if (Wire::HasFields(event, kind)) return true;
    Drop(kind.name, event, Wire::FieldCountProblem(event, kind));
    return false;
}

void ShooterServer::SendOneOff(const IPEndPoint& to) {
    udpClient->EmitToClientRepeated(message_, to);
}

void ShooterServer::SendOneOffToAllBut(const Client* skipped) {
    for (const Client& record : connectedClients)
        if (&record != skipped) SendOneOff(record.remoteEP);
}

void ShooterServer::Drop(std::string_view what, const UDPEvent& event, std::string_view reason,
                         DropKind kind) {
    drops_.Drop(what, event.anyIP, reason, kind);
}

}  // namespace Shooter2D
