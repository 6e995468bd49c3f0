#include "shooter2d/ShooterNetworkManager.h"

#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>

#include "HandlerBinding.h"
#include "RepeatedSends.h"
#include "SingleInstance.h"
#include "Transform.h"
#include "UtilsClass.h"
#include "World.h"
#include "automation/OwnerProbes.h"
#include "log/Log.h"
#include "shooter2d/BulletController.h"
#include "shooter2d/ButtonChooseManager.h"
#include "shooter2d/Follow.h"
#include "shooter2d/Gunners.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/PlayerName.h"
#include "shooter2d/ShooterCamera.h"
#include "shooter2d/ShooterCanvasManager.h"
#include "shooter2d/ShooterMessages.h"
#include "shooter2d/ShooterServer.h"

namespace Shooter2D {

engine::Ref<ShooterNetworkManager> ShooterNetworkManager::instance;

namespace {

constexpr std::string_view kLogTag = "[ShooterNetworkManager] ";
constexpr engine::Vec3 kNameLabelPlace{0.0f, 0.0f, -0.1f};

ShooterCanvasManager* Screens() {
    return ShooterCanvasManager::instance.get();
}

/// A health field: a whole number from 0 to 100.
std::optional<int> ReadHealth(std::string_view text) {
    int health = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), health);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    if (health < 0 || health > kMaxHealth) return {};
    return health;
}

}  // namespace

ShooterNetworkManager::ShooterNetworkManager()
    : client_(
          serverFound, waitingSearch, kDiscoveryIntervalSeconds, [this] { EmitPing(); },
          Messages::kGameTag, kLogTag) {}

void ShooterNetworkManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    PublishProbes();
    udpClient = client_.Attach(*this);
    if (udpClient) ConnectToUDPServer();
}

void ShooterNetworkManager::PublishProbes() {
    using engine::ProbeFlag;
    auto publish = [this](std::string_view name, auto getter) {
        probes_.push_back(engine::PublishOf(*this, name, getter));
    };
    publish("shooter.health.local",
            [](const ShooterNetworkManager& m) { return std::to_string(m.localHealth_); });
    publish("shooter.health.network",
            [](const ShooterNetworkManager& m) { return std::to_string(m.networkHealth_); });
    publish("shooter.isGameOver",
            [](const ShooterNetworkManager& m) { return ProbeFlag(m.isGameOver); });
    publish("shooter.inGame",
            [](const ShooterNetworkManager& m) { return ProbeFlag(m.myPlayer.get() != nullptr); });
    publish("shooter.isHost", [](const ShooterNetworkManager& m) { return ProbeFlag(m.isHost()); });
    publish("shooter.spawnPoint.local",
            [](const ShooterNetworkManager& m) { return std::to_string(m.localSpawnPoint_); });
    publish("shooter.fighters",
            [](const ShooterNetworkManager& m) { return std::to_string(m.networkPlayers.size()); });
    publish("shooter.moves.sent",
            [](const ShooterNetworkManager& m) { return std::to_string(m.movesSent_); });
    publish("shooter.moves.taken",
            [](const ShooterNetworkManager& m) { return std::to_string(m.movesTaken_); });
}

void ShooterNetworkManager::ConnectToUDPServer() {
    if (!client_.Connect(*udpClient, serverPort, kFirstClientPort, kLastClientPort)) return;
    using Self = ShooterNetworkManager;
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPong, &Self::OnPrintPongMsg},
                     {Messages::kJoinSuccess, &Self::OnJoinGame, Copies::OnceActs},
                     {Messages::kRespawnPlayer, &Self::OnRespawnPlayer, Copies::OnceActs},
                     {Messages::kSpawnPlayer, &Self::OnSpawnPlayer, Copies::OnceActs},
                     {Messages::kUpdatePosAndRot, &Self::OnUpdatePosAndRot},
                     {Messages::kUpdateJump, &Self::OnUpdateJump},
                     {Messages::kUpdatePlayerDamage, &Self::OnUpdatePlayerDamage, Copies::OnceActs},
                     {Messages::kGameOver, &Self::OnGameOver, Copies::OnceActs},
                     {Messages::kUpdatePlayerAnimator, &Self::OnUpdateAnim},
                     {Messages::kUserDisconnected, &Self::OnUserDisconnected, Copies::OnceActs},
                 });
}

void ShooterNetworkManager::Update() {
    if (!udpClient) return;
    if (udpClient->noNetwork) {
        SetStatusText(std::string(kTextNoWifi));
        serverFound = false;
        if (ShooterCanvasManager* screens = Screens()) screens->ShowLoadingImg();
    }
    if (serverFound) return;
    SetStatusText(udpClient->noNetwork ? std::string(kTextNoWifi) + " " : "");
    client_.discovery().Tick(*this);
}

void ShooterNetworkManager::EmitPing() {
    if (udpClient) client_.discovery().SendPing(*udpClient);
}

void ShooterNetworkManager::EmitJoinGame() {
    try {
        ShooterCanvasManager* screens = Screens();
        const std::string name = screens ? screens->PlayerName() : CleanPlayerName("");
        const int avatar =
            ButtonChooseManager::instance ? ButtonChooseManager::instance->currentAvatar : 0;
        if (isGameOver) {
            BuildFields(fields_, myId, name, std::to_string(avatar));
            udpClient->EmitToServerRepeated(Messages::kRespawn.name, fields_);
        } else if (!udpClient || udpClient->noNetwork) {
            ShowAlert(std::string(kTextNoWifi));
        } else if (serverFound) {
            if (myPlayer) return;  // already playing: a second Play makes no second record
            if (myId.empty()) myId = generateID();
            BuildFields(fields_, myId, name, std::to_string(avatar));
            client_.discovery().SendJoin(*udpClient, Messages::kJoinGame, fields_, true);
        } else if (!udpClient->serverRunning) {
            // Nobody answered: this device hosts, and joins when its own server answers.
            ShooterServer* server = ShooterServer::instance.get();
            if (!server) throw std::runtime_error("the scene has no shooter server to host with");
            // Named now: a host that quits before its own join still says who leaves.
            if (myId.empty()) myId = generateID();
            serverAlreadyStarted = true;
            server->CreateServer();
            if (!udpClient->serverRunning) serverAlreadyStarted = false;
        } else {
            serverAlreadyStarted = true;  // hosting already; the join leaves at its answer
        }
    } catch (const std::exception& failure) {
        if (ShooterCanvasManager* screens = Screens()) screens->ShowLog(failure.what());
        engine::Log::Error(std::string(kLogTag) + failure.what());
    }
}

void ShooterNetworkManager::EmitPosAndRot(std::string_view text) {
    if (!udpClient) return;
    udpClient->EmitToServer(Messages::kPosAndRot.name, text);
    ++movesSent_;
}

void ShooterNetworkManager::EmitJump() {
    if (!udpClient || !myPlayer) return;
    udpClient->EmitToServer(Messages::kJump.name, local_player_id);
}

void ShooterNetworkManager::EmitAnimation(std::string_view trigger) {
    if (!udpClient || !myPlayer) return;
    BuildFields(fields_, local_player_id, trigger);
    udpClient->EmitToServer(Messages::kAnimation.name, fields_);
}

void ShooterNetworkManager::EmitPlayerDamage(std::string_view targetId) {
    // Each hit counts once on the server, so a hit goes once: copies would read as more hits.
    if (udpClient) udpClient->EmitToServer(Messages::kDamage.name, targetId);
}

void ShooterNetworkManager::EmitDisconnect() {
    if (!udpClient) return;
    // In the table, or hosting one: the others must hear of it, also from the lobby.
    const bool hosting = udpClient->serverRunning;
    if (local_player_id.empty() && !hosting) return;
    const std::string& id = local_player_id.empty() ? myId : local_player_id;
    BuildFields(fields_, id, hosting ? Messages::kHostFlagTrue : Messages::kHostFlagFalse);
    // The client half closes right after a leave, so its copies go at once.
    for (int copy = 0; copy < RepeatedSends::kCopies; ++copy)
        udpClient->EmitToServer(Messages::kDisconnect.name, fields_);
    engine::Log::Info("emit disconnect");
}

std::string ShooterNetworkManager::generateID() const {
    return UtilsClass::generateShortID();
}

std::string ShooterNetworkManager::GetPlayerType() const {
    switch (playerType) {
        case PlayerType::NONE:
            return "none";
        case PlayerType::GIRL:
            return "girl";
        case PlayerType::BOY:
            return "boy";
    }
    return {};
}

void ShooterNetworkManager::SetPlayerType(std::string_view type) {
    if (type == "none") {
        playerType = PlayerType::NONE;
    } else if (type == "boy") {
        playerType = PlayerType::BOY;
    } else if (type == "girl") {
        playerType = PlayerType::GIRL;
    }
}

bool ShooterNetworkManager::Accept(const UDPEvent& event, const MessageKind& kind) {
    return client_.discovery().Accept(event, kind);
}

Player2DManager* ShooterNetworkManager::CharacterOf(const UDPEvent& event,
                                                    const MessageKind& kind) {
    const auto found = networkPlayers.find(event.pack[Messages::kIdField]);
    Player2DManager* character = found == networkPlayers.end() ? nullptr : found->second.get();
    if (!character) client_.Drop(kind.name, event, "no gunner has that id on this device");
    return character;
}

bool ShooterNetworkManager::ReadArrival(const UDPEvent& event, const MessageKind& kind,
                                        Arrival& out) {
    const auto& pack = event.pack;
    const std::optional<int> avatar = ReadAvatarIndex(pack[Messages::kAvatarField]);
    const std::string& point = pack[Messages::kSpawnPointField];
    const bool pointReads =
        point == Messages::kSpawnPointFirst || point == Messages::kSpawnPointSecond;
    if (pack[Messages::kIdField].empty() || !avatar || !pointReads) {
        client_.Drop(kind.name, event, "no id, no avatar from 0 to 4 or no spawn point 0 or 1");
        return false;
    }
    const auto spawnPoint = static_cast<std::size_t>(point[0] - '0');
    if (spawnPoint >= spawnPoints.size() ||
        static_cast<std::size_t>(*avatar) >=
            std::min(localPlayerTemplates.size(), networkPlayerTemplates.size())) {
        client_.Drop(kind.name, event, "the scene has no such spawn point or gunner");
        return false;
    }
    out.id = pack[Messages::kIdField];
    out.name = pack[Messages::kNameField];
    out.avatar = *avatar;
    out.spawnPoint = static_cast<int>(spawnPoint);
    return true;
}

void ShooterNetworkManager::CreateCharacter(const Arrival& arrival, bool local) {
    engine::World& world = gameObject().world();
    const auto avatar = static_cast<std::size_t>(arrival.avatar);
    const engine::Template& source =
        local ? localPlayerTemplates[avatar] : networkPlayerTemplates[avatar];
    engine::GameObject& character =
        world.Instantiate(source, spawnPoints[static_cast<std::size_t>(arrival.spawnPoint)],
                          engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    character.name = arrival.id;
    Player2DManager* gunner = character.GetComponent<Player2DManager>();
    if (!gunner) throw std::runtime_error("the gunner template has no Player2DManager");
    gunner->id = arrival.id;
    gunner->isOnline = true;
    gunner->isLocalPlayer = local;
    if (auto old = networkPlayers.find(arrival.id); old != networkPlayers.end() && old->second)
        world.Destroy(old->second->gameObject());
    networkPlayers[arrival.id] = gunner;
    namesById_[arrival.id] = arrival.name;

    if (local) {
        myPlayer = character;
        localSpawnPoint_ = arrival.spawnPoint;
        if (ShooterCamera* camera = cameraFollow.get()) camera->Follow(&character.transform());
    }
    if (ShooterCanvasManager* screens = Screens()) {
        engine::Image* face = (local ? screens->localPlayerImg : screens->networkPlayerImg).get();
        if (face) face->picture = screens->FaceOf(arrival.avatar);
        if (engine::Text* name =
                (local ? screens->txtLocalPlayerName : screens->txtNetworkPlayerName).get())
            name->text = arrival.name;
        if (engine::Text* health =
                (local ? screens->txtLocalPlayerHealth : screens->txtNetworkPlayerHealth).get())
            health->text = std::to_string(kMaxHealth);
        if (local) screens->OpenScreen(1);
    }
    (local ? localHealth_ : networkHealth_) = kMaxHealth;

    if (txtPlayerNamePref) {
        engine::GameObject& label =
            world.Instantiate(txtPlayerNamePref, kNameLabelPlace, engine::Quat{1, 0, 0, 0});
        label.name = arrival.name;
        if (PlayerName* text = label.GetComponent<PlayerName>()) text->setName(arrival.name);
        if (Follow* follow = label.GetComponent<Follow>())
            follow->SetTarget(&character.transform());
        playersNames.emplace_back(label);
    }
}

void ShooterNetworkManager::ClearCharacters() {
    engine::World& world = gameObject().world();
    myPlayer = nullptr;
    localSpawnPoint_ = -1;
    for (auto& [id, gunner] : networkPlayers)
        if (gunner) world.Destroy(gunner->gameObject());
    networkPlayers.clear();
    for (engine::Ref<engine::GameObject>& label : playersNames)
        if (label) world.Destroy(*label);
    playersNames.clear();
    // Shots of the round still in the air would hit the next round's gunners.
    for (BulletController* bullet : world.FindObjectsOfType<BulletController>())
        world.Destroy(bullet->gameObject());
    localHealth_ = networkHealth_ = kMaxHealth;
    if (ShooterCanvasManager* screens = Screens()) {
        for (const auto& text : {screens->txtLocalPlayerHealth, screens->txtNetworkPlayerHealth})
            if (text) text->text = std::to_string(kMaxHealth);
        for (const auto& text : {screens->txtLocalPlayerName, screens->txtNetworkPlayerName})
            if (text) text->text.clear();
        screens->OpenScreen(0);
    }
    if (ShooterCamera* camera = cameraFollow.get()) camera->ShowLobby();
}

void ShooterNetworkManager::OnPrintPongMsg(const UDPEvent& event) {
    if (!client_.discovery().OnPong(event)) return;
    engine::Log::Info("receive pong");
    if (serverAlreadyStarted) {
        serverAlreadyStarted = false;
        EmitJoinGame();
    }
    SetStatusText(std::string(kTextServerRunning));
}

void ShooterNetworkManager::OnJoinGame(const UDPEvent& event) {
    if (!Accept(event, Messages::kJoinSuccess)) return;
    engine::Log::Info("\n joining ...\n");
    engine::Log::Info("Login successful, joining game");
    if (myPlayer) return;
    if (event.pack[Messages::kIdField] != myId) {
        client_.Drop(Messages::kJoinSuccess.name, event, "the id is not this player's");
        return;
    }
    Arrival arrival;
    if (!ReadArrival(event, Messages::kJoinSuccess, arrival)) return;
    try {
        local_player_id = arrival.id;
        CreateCharacter(arrival, true);
        engine::Log::Info("player instantiated");
        engine::Log::Info("player in game");
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string(kLogTag) + failure.what());
    }
}

void ShooterNetworkManager::OnSpawnPlayer(const UDPEvent& event) {
    if (!Accept(event, Messages::kSpawnPlayer)) return;
    engine::Log::Info("\n spawning network player ...\n");
    if (networkPlayers.contains(event.pack[Messages::kIdField])) return;
    Arrival arrival;
    if (!ReadArrival(event, Messages::kSpawnPlayer, arrival)) return;
    if (arrival.id == myId) {
        client_.Drop(Messages::kSpawnPlayer.name, event, "it names this device's own player");
        return;
    }
    engine::Log::Info("creating a new player");
    try {
        CreateCharacter(arrival, false);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string(kLogTag) + failure.what());
    }
}

void ShooterNetworkManager::OnRespawnPlayer(const UDPEvent& event) {
    if (!Accept(event, Messages::kRespawnPlayer)) return;
    engine::Log::Info("respawn received");
    engine::Log::Info("Respawn successful, joining game");
    if (event.pack[Messages::kIdField] != myId) {
        client_.Drop(Messages::kRespawnPlayer.name, event, "the id is not this player's");
        return;
    }
    Arrival arrival;
    if (!ReadArrival(event, Messages::kRespawnPlayer, arrival)) return;
    if (ShooterCanvasManager* screens = Screens()) screens->OpenScreen(1);
    isGameOver = false;
    onLogged = true;
    if (myPlayer) return;
    try {
        local_player_id = arrival.id;
        CreateCharacter(arrival, true);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string(kLogTag) + failure.what());
    }
}

void ShooterNetworkManager::OnUpdatePosAndRot(const UDPEvent& event) {
    if (!Accept(event, Messages::kUpdatePosAndRot)) return;
    Player2DManager* gunner = CharacterOf(event, Messages::kUpdatePosAndRot);
    if (!gunner) return;
    const std::optional<glm::vec3> position = ReadPosition(event.pack[Messages::kPositionField]);
    const std::optional<glm::quat> rotation = ReadRotation(event.pack[Messages::kRotationField]);
    if (!position || !rotation) {
        client_.Drop(Messages::kUpdatePosAndRot.name, event,
                     "the position or rotation is no set of finite numbers");
        return;
    }
    ++movesTaken_;
    gunner->UpdatePosition(*position);
    const float length = glm::length(*rotation);
    if (length > 0.0f) gunner->UpdateRotation(*rotation / length);
}

void ShooterNetworkManager::OnUpdateJump(const UDPEvent& event) {
    if (!Accept(event, Messages::kUpdateJump)) return;
    if (Player2DManager* gunner = CharacterOf(event, Messages::kUpdateJump)) gunner->m_jump = true;
}

void ShooterNetworkManager::OnUpdateAnim(const UDPEvent& event) {
    if (!Accept(event, Messages::kUpdatePlayerAnimator)) return;
    if (Player2DManager* gunner = CharacterOf(event, Messages::kUpdatePlayerAnimator))
        gunner->UpdateAnimator(event.pack[Messages::kTriggerField]);
}

void ShooterNetworkManager::OnUpdatePlayerDamage(const UDPEvent& event) {
    if (!Accept(event, Messages::kUpdatePlayerDamage)) return;
    // The report that follows a round's end finds no gunner: nothing to show.
    Player2DManager* gunner = CharacterOf(event, Messages::kUpdatePlayerDamage);
    if (!gunner) return;
    const std::optional<int> health = ReadHealth(event.pack[Messages::kHealthField]);
    if (!health) {
        client_.Drop(Messages::kUpdatePlayerDamage.name, event, "the health is no number 0–100");
        return;
    }
    const bool local = gunner->isLocalPlayer;
    int& shown = local ? localHealth_ : networkHealth_;
    const bool hurt = *health < shown;
    shown = *health;
    if (ShooterCanvasManager* screens = Screens()) {
        if (engine::Text* text =
                (local ? screens->txtLocalPlayerHealth : screens->txtNetworkPlayerHealth).get())
            text->text = event.pack[Messages::kHealthField];
        if (local && hurt) screens->ShowDamageFlash();
    }
    gunner->UpdateAnimator(Messages::kTriggerDamage);
}

void ShooterNetworkManager::OnGameOver(const UDPEvent& event) {
    if (!Accept(event, Messages::kGameOver)) return;
    const std::string& dead = event.pack[Messages::kTargetField];
    if (!networkPlayers.contains(dead)) {
        client_.Drop(Messages::kGameOver.name, event, "no gunner has that id on this device");
        return;
    }
    isGameOver = true;
    engine::Log::Info(std::string(kLogTag) + "moves: sent " + std::to_string(movesSent_) +
                      ", taken " + std::to_string(movesTaken_));
    const bool lost = dead == local_player_id;
    std::string winner;
    for (const auto& [id, name] : namesById_)
        if (id != dead && networkPlayers.contains(id)) winner = name;
    const std::string loser = namesById_[dead];
    ClearCharacters();
    namesById_.clear();
    if (ShooterCanvasManager* screens = Screens())
        screens->ShowRoundEnd(!lost, winner.empty() ? std::string(kDefaultPlayerName) : winner,
                              loser);
    else
        engine::Log::Info(std::string(kLogTag) + (lost ? kTextLose : kTextWin).data());
}

void ShooterNetworkManager::OnUserDisconnected(const UDPEvent& event) {
    if (!Accept(event, Messages::kUserDisconnected)) return;
    engine::Log::Info("disconnect!");
    // The table is gone whoever left: the next Play joins anew, or hosts if the host left.
    isGameOver = false;
    serverAlreadyStarted = false;
    local_player_id.clear();
    const bool wasPlaying = myPlayer.get() != nullptr || !networkPlayers.empty();
    ClearCharacters();
    namesById_.clear();
    client_.discovery().Restart();
    if (wasPlaying) ShowAlert(std::string(kTextWin));
}

void ShooterNetworkManager::OnApplicationQuit() {
    LeaveOnQuit(udpClient.get(), [this] { EmitDisconnect(); });
}

void ShooterNetworkManager::OnDestroy() {
    if (udpClient) udpClient->disconnect();
}

void ShooterNetworkManager::ShowAlert(const std::string& text) const {
    if (ShooterCanvasManager* screens = Screens()) {
        screens->ShowAlertDialog(text);
    } else {
        engine::Log::Info(std::string(kLogTag) + "no screen to show: " + text);
    }
}

void ShooterNetworkManager::SetStatusText(const std::string& text) const {
    if (ShooterCanvasManager* screens = Screens()) screens->SetStatusText(text);
}

}  // namespace Shooter2D
