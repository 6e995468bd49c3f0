#include "brawler/BrawlerNetworkManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <random>
#include <stdexcept>

#include "HandlerBinding.h"
#include "SingleInstance.h"
#include "SpawnPoints.h"
#include "Time.h"
#include "Transform.h"
#include "UtilsClass.h"
#include "World.h"
#include "automation/OwnerProbes.h"
#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerLooks.h"
#include "brawler/BrawlerMessages.h"
#include "brawler/BrawlerServer.h"
#include "brawler/ButtonChooseManager.h"
#include "brawler/CameraFollow.h"
#include "brawler/FighterRoster.h"
#include "brawler/PlayerController.h"
#include "brawler/PlayerHealth.h"
#include "controls/CameraShake.h"
#include "log/Log.h"
#include "physics/Rigidbody.h"

namespace GangFighter {

engine::Ref<NetworkManager> NetworkManager::instance;

namespace {

constexpr std::string_view kLogTag = "[BrawlerNetworkManager] ";
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeAmount = 0.1f;

CanvasManager* Screens() {
    return CanvasManager::instance.get();
}

/// A health report: a whole number from 1 to 100 (the server never reports 0).
std::optional<int> ReadReportedHealth(std::string_view text) {
    int health = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), health);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    if (health < 1 || health > kMaxHealth) return {};
    return health;
}

/// A number with a dot and `decimals` places, as scenarios read numbers.
std::string Fixed(float value, int decimals) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

/// The nearest other fighter to `own`; null when there is none.
const PlayerController* NearestOther(const FighterRoster& roster, const PlayerController& own) {
    const PlayerController* nearest = nullptr;
    float best = 0.0f;
    for (const FighterRoster::Entry& entry : roster.entries()) {
        const PlayerController* other = entry.fighter.get();
        if (other == nullptr || other == &own) continue;
        const engine::Vec3 gap = other->transform().position() - own.transform().position();
        const float squared = glm::dot(gap, gap);
        if (nearest == nullptr || squared < best) nearest = other, best = squared;
    }
    return nearest;
}

}  // namespace

NetworkManager::NetworkManager()
    : client_(
          serverFound, waitingSearch, kDiscoveryIntervalSeconds, [this] { EmitPing(); },
          Messages::kGameTag, kLogTag) {}

void NetworkManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    roster_ = &FighterRoster::Of(gameObject().world());
    PublishProbes();
    client_.discovery().afterWait = [this] { AfterPingStep(); };
    udpClient = client_.Attach(*this);
    if (udpClient) ConnectToUDPServer();
}

FighterRoster& NetworkManager::networkPlayers() const {
    return roster_ ? *roster_ : FighterRoster::Of(gameObject().world());
}

void NetworkManager::PublishProbes() {
    using engine::ProbeFlag;
    auto publish = [this](std::string_view name, auto getter) {
        probes_.push_back(engine::PublishOf(*this, name, getter));
    };
    publish("brawler.health", [](const NetworkManager& m) { return std::to_string(m.health()); });
    publish("brawler.fighters",
            [](const NetworkManager& m) { return std::to_string(m.networkPlayers().size()); });
    publish("brawler.knockedOut", [](const NetworkManager& m) {
        return std::to_string(PlayerHealth::KnockedOutCount(m.gameObject().world()));
    });
    publish("brawler.inGame", [](const NetworkManager& m) { return ProbeFlag(m.gameIsRunning); });
    publish("brawler.isHost", [](const NetworkManager& m) { return ProbeFlag(m.isHost()); });
    publish("brawler.moves.sent",
            [](const NetworkManager& m) { return std::to_string(m.movesSent_); });
    publish("brawler.moves.taken",
            [](const NetworkManager& m) { return std::to_string(m.movesTaken_); });
    // Steering for bots: how far the nearest other fighter stands along the floor, and how
    // far the own fighter must turn left (towards +x, as the left key turns it) to face it.
    publish("brawler.nearest.distance", [](const NetworkManager& m) -> std::string {
        const PlayerController* own = m.OwnFighter();
        const PlayerController* other = own ? NearestOther(m.networkPlayers(), *own) : nullptr;
        if (!other) return {};
        const engine::Vec3 gap = other->transform().position() - own->transform().position();
        return Fixed(std::hypot(gap.x, gap.z), 1);
    });
    publish("brawler.nearest.bearing", [](const NetworkManager& m) -> std::string {
        const PlayerController* own = m.OwnFighter();
        const PlayerController* other = own ? NearestOther(m.networkPlayers(), *own) : nullptr;
        if (!other) return {};
        const engine::Vec3 gap = other->transform().position() - own->transform().position();
        const engine::Vec3 facing = own->transform().rotation() * engine::kForward;
        const float turn =
            std::atan2(facing.z * gap.x - facing.x * gap.z, facing.x * gap.x + facing.z * gap.z);
        const int degrees = static_cast<int>(std::lround(glm::degrees(turn)));
        return std::to_string((degrees % 360 + 360) % 360);
    });
    // Agreement at rest, on the host: the farthest any fighter on this device stands from
    // where the server half's record (its owner's own last report) has it.
    publish("brawler.server.apart", [](const NetworkManager& m) -> std::string {
        const GangServer::UDPServer* server = GangServer::UDPServer::instance.get();
        if (!m.isHost() || server == nullptr) return {};
        float farthest = -1.0f;
        for (const FighterRoster::Entry& entry : m.networkPlayers().entries()) {
            const PlayerController* fighter = entry.fighter.get();
            const GangServer::UDPServer::Client* record = server->FindClient(entry.id);
            if (!fighter || !record ||
                !UtilsClass::WholeNumbersProblem(record->position, 3).empty())
                continue;
            const engine::Vec3 stored = UtilsClass::StringToVector3(record->position);
            farthest = std::max(farthest, glm::distance(stored, fighter->transform().position()));
        }
        return farthest < 0.0f ? std::string() : Fixed(farthest, 2);
    });
}

const PlayerController* NetworkManager::OwnFighter() const {
    const engine::GameObject* own = myPlayer.get();
    return own ? own->GetComponent<PlayerController>() : nullptr;
}

void NetworkManager::ConnectToUDPServer() {
    if (!client_.Connect(*udpClient, serverPort, kFirstClientPort, kLastClientPort)) return;
    using Self = NetworkManager;
    // One-off messages act once however many copies of one arrive; moves act each time.
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPong, &Self::OnPrintPongMsg},
                     {Messages::kJoinSuccess, &Self::OnJoinGame, Copies::OnceActs},
                     {Messages::kSpawnPlayer, &Self::OnSpawnPlayer, Copies::OnceActs},
                     {Messages::kUpdatePosAndRot, &Self::OnUpdatePosAndRot},
                     {Messages::kUpdatePlayerDamage, &Self::OnUpdatePlayerDamage, Copies::OnceActs},
                     {Messages::kUpdatePlayerAnimator, &Self::OnUpdateAnim},
                     {Messages::kUserDisconnected, &Self::OnUserDisconnected, Copies::OnceActs},
                 });
}

int NetworkManager::health() const {
    if (const engine::GameObject* own = myPlayer.get())
        if (const auto* health = own->GetComponent<PlayerHealth>())
            return static_cast<int>(health->health);
    return kMaxHealth;
}

void NetworkManager::Update() {
    if (!udpClient) return;
    if (!serverFound) {
        client_.discovery().Tick(*this);
    } else if (gameIsRunning) {
        // Pinging on in game is the watch on the server: see AfterPingStep.
        client_.discovery().StartStep(*this);
        const float dt = engine::Time::deltaTime();
        for (const FighterRoster::Entry& entry : networkPlayers().entries())
            if (PlayerController* fighter = entry.fighter.get()) fighter->timeOut += dt;
    }
}

void NetworkManager::AfterPingStep() {
    if (!gameIsRunning || contTimes <= maxReconnectTimes) return;
    engine::Log::Info(std::string(kLogTag) + "the server stopped answering");
    contTimes = 0;
    RestartGame();
}

void NetworkManager::EmitPing() {
    if (!udpClient) return;
    client_.discovery().SendPing(*udpClient);
    if (gameIsRunning) ++contTimes;
}

void NetworkManager::EmitJoin() {
    if (!udpClient || udpClient->noNetwork) {
        ShowAlert(kTextNoWifiJoin);
    } else if (myPlayer || tryJoinServer) {
        // A join waits or the own fighter stands: a second tap makes no second record.
    } else if (serverFound || udpClient->serverRunning) {
        TryJoinServer();
    } else {
        ShowAlert(kTextStartTheServer);
    }
}

void NetworkManager::TryJoinServer() {
    myId = generateID();
    ++joinAttempt_;
    const CanvasManager* screens = Screens();
    const std::string name = screens ? screens->PlayerName() : FighterName("");
    const ButtonChooseManager* chooser = ButtonChooseManager::instance.get();
    const int look = LookOrFirst(chooser ? chooser->current_character : 0);
    // A random spawn point, so that joiners do not stand inside each other.
    engine::Vec3 spawn{0.0f};
    if (!spawnPoints.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, spawnPoints.size() - 1);
        spawn = spawnPoints[pick(client_.random())];
    }
    BuildFields(fields_, myId, name, UtilsClass::Vector3ToString(spawn), std::to_string(look));
    // In copies: a lost JOIN must not cost the join; the server takes one record per id.
    client_.discovery().SendJoin(*udpClient, Messages::kJoin, fields_, true);
    StartCoroutine(WaitAnswer(joinAttempt_));
}

engine::Routine NetworkManager::WaitAnswer(unsigned attempt) {
    tryJoinServer = true;
    waitingAnswer = true;
    if (CanvasManager* screens = Screens()) screens->ShowLoadingImg();
    co_await engine::WaitForSeconds{kJoinWaitSeconds};
    // A later join (the last game ended within these seconds) waits its own time.
    if (attempt != joinAttempt_) co_return;
    if (CanvasManager* screens = Screens()) screens->CloseLoadingImg();
    waitingAnswer = false;
    if (!tryJoinServer) co_return;
    tryJoinServer = false;
    // The server may hold a record whose answer was lost: take it back.
    if (udpClient && !myId.empty()) {
        BuildFields(fields_, myId, isHost() ? Messages::kHostFlagTrue : Messages::kHostFlagFalse);
        udpClient->EmitToServer(Messages::kDisconnect.name, fields_);
    }
    myId.clear();
    // Nothing else tells a device in the lobby that the server went: searching again lets
    // it find the next one, and host, which a server taken for running refuses.
    client_.discovery().Restart();
    SetStatusText(kTextStartServerStatus);
    ShowAlert(kTextNoAnswer);
}

void NetworkManager::EmitPosAndRot(const engine::Vec3& position, const engine::Quat& rotation) {
    if (!udpClient || !myPlayer) return;
    fields_.assign(local_player_id);
    fields_ += UDPEvent::Delimiter;
    UtilsClass::AppendVector3(fields_, position);
    fields_ += UDPEvent::Delimiter;
    UtilsClass::AppendQuaternion(fields_, rotation);
    udpClient->EmitToServer(Messages::kPosAndRot.name, fields_);
    ++movesSent_;
    if (networkPlayers().size() < 2) ++movesSentAlone_;  // relayed to nobody
}

void NetworkManager::EmitDamage(std::string_view fighterId, std::string_view targetId) {
    if (!udpClient || !myPlayer) return;
    // Each report is one hit on the server: it goes once, never in copies.
    BuildFields(fields_, fighterId, targetId);
    udpClient->EmitToServer(Messages::kPhysicsDamage.name, fields_);
}

void NetworkManager::EmitAnimation(std::string_view animation) {
    if (!udpClient || !myPlayer) return;
    BuildFields(fields_, local_player_id, animation);
    udpClient->EmitToServer(Messages::kAnimation.name, fields_);
}

std::string NetworkManager::generateID() const {
    return UtilsClass::generateShortID();
}

bool NetworkManager::Accept(const UDPEvent& event, const MessageKind& kind) {
    return client_.discovery().Accept(event, kind);
}

PlayerController* NetworkManager::FighterOf(const UDPEvent& event, const MessageKind& kind,
                                            std::string_view id) {
    PlayerController* fighter = networkPlayers().Find(id);
    if (!fighter && unknownIds_.emplace(id).second)
        client_.Drop(kind.name, event, "no fighter has that id on this device");
    return fighter;
}

std::optional<NetworkManager::Arrival> NetworkManager::ReadArrival(const UDPEvent& event,
                                                                   const MessageKind& kind) {
    const std::string& id = event.pack[Messages::kIdField];
    const std::string& position = event.pack[Messages::kSpawnPositionField];
    if (id.empty() || !UtilsClass::WholeNumbersProblem(position, 3).empty()) {
        client_.Drop(kind.name, event, "no id or no position of three numbers");
        return std::nullopt;
    }
    Arrival arrival;
    arrival.position = UtilsClass::StringToVector3(position);
    if (!std::isfinite(arrival.position.x) || !std::isfinite(arrival.position.y) ||
        !std::isfinite(arrival.position.z)) {
        client_.Drop(kind.name, event, "the position is not finite");
        return std::nullopt;
    }
    arrival.id = id;
    arrival.name = event.pack[Messages::kNameField];
    // An unknown look still shows the fighter, in the first look.
    arrival.look = LookOrFirst(ReadLookIndex(event.pack[Messages::kLookField]).value_or(0));
    return arrival;
}

PlayerController& NetworkManager::CreateFighter(const Arrival& arrival, bool local) {
    if (!playerPref) throw std::runtime_error("the scene gave the brawler no fighter template");
    engine::World& world = gameObject().world();
    engine::GameObject& object =
        world.Instantiate(playerPref, arrival.position, engine::IdentityRotation());
    object.name = arrival.id;
    PlayerController* fighter = object.GetComponent<PlayerController>();
    if (!fighter) {
        world.Destroy(object);
        throw std::runtime_error("the fighter template has no PlayerController");
    }
    fighter->id = arrival.id;
    fighter->isLocalPlayer = local;
    fighter->isOnline = true;
    fighter->Set3DName(arrival.name);
    fighter->SetUpCharacter(arrival.look);
    networkPlayers().Add(arrival.id, *fighter);
    namesById_.emplace_back(arrival.id, arrival.name);
    unknownIds_.erase(arrival.id);
    return *fighter;
}

void NetworkManager::StepAsideFrom(const engine::Vec3& arrived) {
    // The fighters already here arrive with the join's answer; later joiners step aside
    // themselves.
    constexpr double kJustJoinedSeconds = 1.0;
    engine::GameObject* own = myPlayer.get();
    if (own == nullptr || engine::Time::time() - joinedAt_ > kJustJoinedSeconds) return;
    std::vector<engine::Vec3> standing;
    for (const FighterRoster::Entry& entry : networkPlayers().entries())
        if (const PlayerController* fighter = entry.fighter.get())
            if (&fighter->gameObject() != own) standing.push_back(fighter->transform().position());
    const std::optional<engine::Vec3> to =
        SpawnPoints::StepAside(own->transform().position(), arrived, spawnPoints, standing);
    if (!to) return;
    own->transform().SetPosition(*to);
    if (auto* body = own->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vec3(0.0f));
    if (engine::GameObject* camera = camFollow.get())
        if (auto* follow = camera->GetComponent<CameraFollow>()) follow->SnapToTarget();
    engine::Log::Info(std::string(kLogTag) + "stepped aside to a free spawn point");
}

void NetworkManager::MakeCamera(PlayerController& own) {
    if (!camFollowPref) return;
    // At the start marker; the camera then stands at its own offset behind whichever spawn.
    const engine::GameObject* start = inicialCamPos.get();
    engine::GameObject& camera = gameObject().world().Instantiate(
        camFollowPref, start ? start->transform().position() : engine::Vec3(0.0f),
        start ? start->transform().rotation() : engine::IdentityRotation());
    camFollow = camera;
    if (auto* follow = camera.GetComponent<CameraFollow>()) {
        follow->SetPointsPositions(minPX.get(), maxPX.get(), minPY.get(), maxPY.get(), minPZ.get(),
                                   maxPZ.get(), inicialCamPos.get());
        follow->SetTarget(&own.gameObject());
    }
}

void NetworkManager::OnPrintPongMsg(const UDPEvent& event) {
    if (!client_.discovery().OnPong(event)) return;
    // Only the joined server's answer keeps a game alive: pings are broadcast, and another
    // host's server on the network answers them too.
    if (client_.discovery().IsFromServer(event)) contTimes = 0;
    if (!gameIsRunning) SetStatusText(kTextServerRunning);
}

void NetworkManager::OnJoinGame(const UDPEvent& event) {
    if (!Accept(event, Messages::kJoinSuccess)) return;
    engine::Log::Info("Login successful, joining game");
    if (myPlayer) return;
    if (myId.empty() || event.pack[Messages::kIdField] != myId) {
        client_.Drop(Messages::kJoinSuccess.name, event, "the id is not this device's latest join");
        return;
    }
    const std::optional<Arrival> arrival = ReadArrival(event, Messages::kJoinSuccess);
    if (!arrival) return;
    try {
        PlayerController& own = CreateFighter(*arrival, true);
        engine::Log::Info("player instantiated");
        myPlayer = own.gameObject();
        local_player_id = arrival->id;
        joinedAt_ = engine::Time::time();
        // From now on only this server's messages count.
        client_.discovery().Follow(event.receivedFrom);
        MakeCamera(own);
        if (CanvasManager* screens = Screens()) {
            screens->ShowHealth(health(), kMaxHealth);
            screens->OpenScreen(CanvasManager::kGame);
            screens->CloseLoadingImg();
            if (engine::GameObject* lobby = screens->lobbyCamera.get()) lobby->SetActive(false);
            screens->SetPadKeyTarget([this](std::string_view key, bool down) {
                engine::GameObject* object = myPlayer.get();
                PlayerController* fighter =
                    object ? object->GetComponent<PlayerController>() : nullptr;
                if (!fighter) return;  // no own fighter: the press does nothing
                down ? fighter->EnableKey(key) : fighter->DisableKey(key);
            });
        }
        gameIsRunning = true;
        onLogged = true;
        tryJoinServer = false;
        contTimes = 0;
        engine::Log::Info("player in game");
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string(kLogTag) + failure.what());
    }
}

void NetworkManager::OnSpawnPlayer(const UDPEvent& event) {
    if (!Accept(event, Messages::kSpawnPlayer)) return;
    engine::Log::Info("try spawn player");
    if (!onLogged) return;  // others come only after the own fighter
    const std::string& id = event.pack[Messages::kIdField];
    if (networkPlayers().Contains(id)) return;  // the own fighter's id too
    const std::optional<Arrival> arrival = ReadArrival(event, Messages::kSpawnPlayer);
    if (!arrival) return;
    engine::Log::Info("creating a new player");
    try {
        CreateFighter(*arrival, false);
        ShowMessage(arrival->name + " joined");
        StepAsideFrom(arrival->position);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string(kLogTag) + failure.what());
    }
}

void NetworkManager::OnUpdatePosAndRot(const UDPEvent& event) {
    if (!Accept(event, Messages::kUpdatePosAndRot)) return;
    contTimes = 0;
    PlayerController* fighter =
        FighterOf(event, Messages::kUpdatePosAndRot, event.pack[Messages::kIdField]);
    if (!fighter) return;
    const std::string& positionText = event.pack[Messages::kPositionField];
    const std::string& rotationText = event.pack[Messages::kRotationField];
    if (!UtilsClass::WholeNumbersProblem(positionText, 3).empty() ||
        !UtilsClass::WholeNumbersProblem(rotationText, 4).empty()) {
        client_.Drop(Messages::kUpdatePosAndRot.name, event,
                     "the position or rotation is no set of numbers");
        return;
    }
    const engine::Vec3 position = UtilsClass::StringToVector3(positionText);
    const engine::Quat rotation = UtilsClass::StringToQuaternion(rotationText);
    const float length = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
        !std::isfinite(length) || length < 1e-6f) {
        client_.Drop(Messages::kUpdatePosAndRot.name, event,
                     "the position is not finite or the rotation is zero");
        return;
    }
    fighter->timeOut = 0.0f;
    fighter->UpdatePosition(position);
    fighter->UpdateRotation(rotation / length);
    ++movesTaken_;
}

void NetworkManager::OnUpdatePlayerDamage(const UDPEvent& event) {
    if (!Accept(event, Messages::kUpdatePlayerDamage)) return;
    const std::string& targetId = event.pack[Messages::kTargetField];
    PlayerController* target = FighterOf(event, Messages::kUpdatePlayerDamage, targetId);
    if (!target) return;
    if (engine::GameObject* camera = camFollow.get())
        if (auto* shake = camera->GetComponent<engine::CameraShake>())
            shake->Shake(kShakeSeconds, kShakeAmount);
    auto* health = target->GetComponent<PlayerHealth>();
    if (!health) return;
    const bool wasOut = target->KnockedOut();
    health->TakeDamage(ReadReportedHealth(event.pack[Messages::kHealthField]));
    if (!wasOut && target->KnockedOut())
        ShowMessage(NameOf(event.pack[Messages::kAttackerField]) + " knocked out " +
                    NameOf(targetId));
}

void NetworkManager::OnUpdateAnim(const UDPEvent& event) {
    if (!Accept(event, Messages::kUpdatePlayerAnimator)) return;
    contTimes = 0;
    PlayerController* fighter =
        FighterOf(event, Messages::kUpdatePlayerAnimator, event.pack[Messages::kIdField]);
    if (!fighter) return;
    fighter->timeOut = 0.0f;
    fighter->UpdateAnimator(event.pack[Messages::kCommandField]);
}

void NetworkManager::OnUserDisconnected(const UDPEvent& event) {
    if (!Accept(event, Messages::kUserDisconnected)) return;
    engine::Log::Info("disconnect!");
    const std::optional<bool> hostLeft = ReadHostFlag(event.pack[Messages::kHostFlagField]);
    if (!hostLeft) {
        client_.Drop(Messages::kUserDisconnected.name, event, "the host flag is no true or false");
        return;
    }
    const std::string& id = event.pack[Messages::kIdField];
    if (*hostLeft || (!local_player_id.empty() && id == local_player_id)) {
        // The host left, or the server no longer knows this player: the game is gone.
        ClearGame();
        return;
    }
    PlayerController* fighter = networkPlayers().Find(id);
    if (!fighter) return;
    const std::string name = NameOf(id);
    gameObject().world().Destroy(fighter->gameObject());
    networkPlayers().Remove(id);
    ShowMessage(name + " left");
}

void NetworkManager::EmitDisconnect(int copies) {
    if (!udpClient) return;
    // The record to take back: the confirmed one, or the one a waiting join may have made.
    const std::string& id = myPlayer ? local_player_id : (tryJoinServer ? myId : local_player_id);
    if (id.empty()) return;
    BuildFields(fields_, id, isHost() ? Messages::kHostFlagTrue : Messages::kHostFlagFalse);
    for (int copy = 0; copy < copies; ++copy)
        udpClient->EmitToServer(Messages::kDisconnect.name, fields_);
}

void NetworkManager::GameOver() {
    EmitDisconnect(kLeaveCopies);
    if (udpClient) udpClient->disconnect();
}

void NetworkManager::RestartGame() {
    // The server may still be there (a silence that ended): it must not keep this player.
    EmitDisconnect(1);
    ClearGame();
}

void NetworkManager::LogMoves() const {
    engine::Log::Info(std::string(kLogTag) + "moves: sent " +
                      std::to_string(movesSent_ - movesSentAlone_) + ", taken " +
                      std::to_string(movesTaken_) + ", besides " + std::to_string(movesSentAlone_) +
                      " sent with no other fighter here");
}

void NetworkManager::ClearGame() {
    // What this device's game carried each way, for the logs of a long run.
    if (gameIsRunning) LogMoves();
    SetStatusText(kTextStartServerStatus);
    engine::World& world = gameObject().world();
    if (engine::GameObject* camera = camFollow.get()) world.Destroy(*camera);
    camFollow = nullptr;
    for (const FighterRoster::Entry& entry : networkPlayers().entries())
        if (PlayerController* fighter = entry.fighter.get()) world.Destroy(fighter->gameObject());
    networkPlayers().Clear();
    myPlayer = nullptr;
    client_.discovery().Restart();
    gameIsRunning = false;
    onLogged = false;
    tryJoinServer = false;
    contTimes = 0;
    myId.clear();
    local_player_id.clear();
    unknownIds_.clear();
    namesById_.clear();
    if (CanvasManager* screens = Screens()) {
        screens->SetPadKeyTarget(nullptr);
        screens->ShowHealth(kMaxHealth, kMaxHealth);
        screens->OpenScreen(CanvasManager::kLobby);
    }
}

void NetworkManager::OnApplicationQuit() {
    if (gameIsRunning) LogMoves();
    LeaveOnQuit(udpClient.get(), [this] { EmitDisconnect(kLeaveCopies); });
}

void NetworkManager::OnDestroy() {
    if (udpClient) udpClient->disconnect();
}

std::string NetworkManager::NameOf(std::string_view id) const {
    for (const auto& [known, name] : namesById_)
        if (known == id) return name;
    return std::string(id);
}

void NetworkManager::ShowAlert(std::string_view text) const {
    if (CanvasManager* screens = Screens()) {
        screens->ShowAlertDialog(std::string(text));
    } else {
        engine::Log::Info(std::string(kLogTag) + "no screen to show: " + std::string(text));
    }
}

void NetworkManager::SetStatusText(std::string_view text) const {
    if (CanvasManager* screens = Screens()) screens->SetStatusText(std::string(text));
}

void NetworkManager::ShowMessage(const std::string& text) const {
    if (CanvasManager* screens = Screens()) screens->ShowMessage(text);
    engine::Log::Info(std::string(kLogTag) + text);
}

}  // namespace GangFighter
