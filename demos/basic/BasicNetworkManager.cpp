#include "basic/BasicNetworkManager.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "HandlerBinding.h"
#include "NumberText.h"
#include "SingleInstance.h"
#include "Time.h"
#include "UtilsClass.h"
#include "World.h"
#include "basic/BasicMessages.h"
#include "basic/BasicServer.h"
#include "basic/CubeProbes.h"
#include "log/Log.h"

namespace BasicDemo {

engine::Ref<BasicNetworkManager> BasicNetworkManager::instance;

namespace {

constexpr std::string_view kLogTag = "[BasicNetworkManager] ";

constexpr std::string_view kLookingText = "Looking for a game…";
constexpr std::string_view kHostLeftText = "The host left the game: looking for a new one...";
constexpr std::string_view kJoiningText = "Found a game: joining…";
constexpr std::string_view kHostingText = "No game found: hosting one…";
constexpr std::string_view kNoNetworkText = "No network: join a local network to play";

// "Looking for a game…", then how many PINGs have gone unanswered.
std::string SearchingText(int pings) {
    std::string text(kLookingText);
    if (pings == 1) text += " asked the network once";
    if (pings > 1) text += " asked the network " + std::to_string(pings) + " times";
    return text;
}

/// One number field, with either decimal mark: devices with different locales play together.
float ReadRotationY(std::string_view text) {
    const std::string_view mark = text.find(',') != std::string_view::npos ? "," : ".";
    return ReadNumberTolerant(text, mark, NumberLocale::Device());
}

}  // namespace

BasicNetworkManager::BasicNetworkManager()
    : client_(
          serverFound, waitingSearch, kDiscoveryIntervalSeconds, [this] { EmitPing(); },
          Messages::kGameTag, kLogTag) {
    // A device that hears no answer within its interval hosts by itself: a moment later, and
    // only if a last PING still finds nobody.
    client_.discovery().afterWait = [this] {
        if (!serverFound && !hostingPending_) StartCoroutine(HostUnlessAnswered());
    };
    hostingDelay_ =
        std::uniform_real_distribution<float>(0.0f, kMaxHostingDelaySeconds)(client_.random());
}

engine::Routine BasicNetworkManager::HostUnlessAnswered() {
    hostingPending_ = true;
    co_await engine::WaitForSeconds{hostingDelay_};
    if (!serverFound) {
        EmitPing();
        co_await engine::WaitForSeconds{kLastAnswerSeconds};
    }
    hostingPending_ = false;
    if (!serverFound) EmitJoinGame();
}

void BasicNetworkManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    probes_ = PublishManagerProbes(*this);
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error(std::string(kLogTag) + "needs a UDPComponent on its own object");
        return;
    }
    client_.discovery().BindEndpoint(*udpClient);
    ConnectToUDPServer();
    ShowStatus();  // from the first frame on
}

void BasicNetworkManager::ConnectToUDPServer() {
    if (!client_.Connect(*udpClient, serverPort, clientPortMin, clientPortMax)) return;
    using Self = BasicNetworkManager;
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPong, &Self::OnPrintPongMsg},
                     {Messages::kJoinSuccess, &Self::OnJoinGame},
                     {Messages::kSpawnPlayer, &Self::OnSpawnPlayer},
                     {Messages::kUpdatePosAndRot, &Self::OnUpdatePosAndRot},
                     {Messages::kUserDisconnected, &Self::OnUserDisconnected},
                 });
}

void BasicNetworkManager::Update() {
    ShowStatus();
    // The client half binds its socket on its own thread; a PING sent before that is lost,
    // and a device whose first PING is lost would host beside a running server.
    if (!udpClient || udpClient->udpSocketState == UDPSocketState::DISCONNECTED) return;
    if (!serverFound) {
        client_.discovery().Tick(*this);
    } else if (loneHostSearchesLeft_ > 0 && !waitingSearch && HostsAlone()) {
        --loneHostSearchesLeft_;
        client_.discovery().StartStep(*this);
    }
}

bool BasicNetworkManager::HostsAlone(const IPEndPoint& otherHost) const {
    const BasicServer* server = BasicServer::instance.get();
    if (!server || !server->hosting() || !myPlayer || server->connectedClients.empty())
        return false;
    // The other host's own player may sit here too (joins go to every server), but it plays
    // on its own server: it does not make this game one worth keeping.
    for (const BasicServer::Client& record : server->connectedClients) {
        if (udpClient->IsOwnClient(record.remoteEP)) continue;
        if (!otherHost.IsEmpty() && record.remoteEP.address == otherHost.address) continue;
        return false;
    }
    return true;
}

void BasicNetworkManager::JoinOtherGameIfOutranked(const IPEndPoint& other) {
    IPEndPoint own =
        client_.discovery().server();  // this device's own server, when it answered first
    if (!udpClient->IsOwnServer(own)) {
        // The other server answered first: this device's own one stands at its chosen address.
        const std::optional<InterfaceAddress>& chosen = udpClient->localNetwork().chosen;
        if (!chosen) return;
        own = IPEndPoint{chosen->address, static_cast<std::uint16_t>(udpClient->serverPort)};
    }
    if (std::tie(own.address, own.port) < std::tie(other.address, other.port)) {
        client_.discovery().Follow(own);  // this device stays the host: only its own server counts
        return;
    }
    engine::Log::Info(std::string(kLogTag) + "another game runs at " + other.ToString() +
                      ": joining it");
    if (BasicServer* server = BasicServer::instance.get()) server->StepDown();
    // Joins go to every server, so the other one may hold this player already: it leaves
    // there first, so that its join under a new id is taken, not refused as a second one.
    if (!local_player_id.empty()) {
        BuildFields(fields_, local_player_id, Messages::kHostFlagFalse);
        udpClient->EmitToServer(Messages::kDisconnect.name, fields_);
    }
    for (const auto& [id, cube] : networkPlayers) {
        if (CubeManager* live = cube.get()) live->gameObject().world().Destroy(live->gameObject());
    }
    networkPlayers.clear();
    myPlayer = nullptr;
    local_player_id.clear();
    loneHostSearchesLeft_ = 0;
    client_.discovery().Follow(other);
    EmitJoinGame();  // the server is known now: this sends the join, once
}

void BasicNetworkManager::OnDestroy() {
    probes_.clear();
}

void BasicNetworkManager::EmitPing() {
    if (udpClient) client_.discovery().SendPing(*udpClient);
}

void BasicNetworkManager::EmitJoinGame() {
    if (!serverFound) {
        if (BasicServer* server = BasicServer::instance.get()) server->CreateServer();
        loneHostSearchesLeft_ = kLoneHostSearches;
        SendJoin();
    } else if (!myPlayer && local_player_id.empty()) {
        // A device whose PING was answered joins that server, once.
        SendJoin();
    }
    serverAlreadyStarted = true;
}

void BasicNetworkManager::SendJoin() {
    local_player_id = generateID();
    if (udpClient) client_.discovery().SendJoin(*udpClient, Messages::kJoinGame, local_player_id);
}

void BasicNetworkManager::EmitPosAndRot(std::string_view position, std::string_view rotationY) {
    if (!udpClient) return;
    BuildFields(fields_, local_player_id, position, rotationY);
    udpClient->EmitToServer(Messages::kPosAndRot.name, fields_);
}

std::string BasicNetworkManager::generateID() const {
    return UtilsClass::generateShortID();
}

void BasicNetworkManager::OnPrintPongMsg(const UDPEvent& event) {
    if (!client_.discovery().OnPong(event)) return;
    engine::Log::Info("receive pong");
    if (!udpClient->IsOwnServer(event.receivedFrom) && HostsAlone(event.receivedFrom)) {
        JoinOtherGameIfOutranked(event.receivedFrom);
        return;
    }
    if (serverAlreadyStarted || !myPlayer) {
        EmitJoinGame();
        serverAlreadyStarted = false;
    }
}

void BasicNetworkManager::OnJoinGame(const UDPEvent& event) {
    if (!client_.discovery().Accept(event, Messages::kJoinSuccess)) return;
    engine::Log::Info("Login successful, joining game");
    if (myPlayer) return;
    const std::string& id = event.pack[Messages::kIdField];
    CubeManager* cube = CreateCube(0, id, true);
    if (!cube) return;
    myPlayer = &cube->gameObject();
    hostLeft_ = false;
    ShowStatus();
    engine::Log::Info("player instantiated");
    engine::Log::Info("player in game");
}

void BasicNetworkManager::OnSpawnPlayer(const UDPEvent& event) {
    if (!client_.discovery().Accept(event, Messages::kSpawnPlayer)) return;
    engine::Log::Info("\n spawning network player ...\n");
    const std::string& id = event.pack[Messages::kIdField];
    if (id == local_player_id || CubeOf(id)) return;
    engine::Log::Info("creating a new player");
    CreateCube(1, id, false);
}

void BasicNetworkManager::OnUpdatePosAndRot(const UDPEvent& event) {
    if (!client_.discovery().Accept(event, Messages::kUpdatePosAndRot)) return;
    const std::string& id = event.pack[Messages::kIdField];
    const auto entry = networkPlayers.find(id);
    if (entry == networkPlayers.end()) {
        client_.Drop(Messages::kUpdatePosAndRot.name, event,
                     "no cube for player " + DropLog::Quote(id));
        return;
    }
    CubeManager* cube = entry->second.get();
    if (!cube) return;  // that player has left
    try {
        const engine::Vec3 position =
            UtilsClass::StringToVector3(event.pack[Messages::kPositionField]);
        const float rotationY = ReadRotationY(event.pack[Messages::kRotationField]);
        cube->UpdatePosition(position);
        cube->UpdateRotation(CubeManager::RotationWithY(cube->transform().rotation(), rotationY));
    } catch (const NumberTextError& e) {
        client_.Drop(Messages::kUpdatePosAndRot.name, event, e.what());
    }
}

void BasicNetworkManager::OnUserDisconnected(const UDPEvent& event) {
    if (!client_.discovery().Accept(event, Messages::kUserDisconnected)) return;
    engine::Log::Info("disconnect!");
    const std::string& leaver = event.pack[Messages::kIdField];
    if (Wire::ReadHostFlag(event.pack[Messages::kHostFlagField]).value_or(false)) {
        // The game ended with its host: the cube of every player goes with it.
        ReturnToDiscovery(leaver);
        return;
    }
    if (CubeManager* cube = CubeOf(leaver)) {
        cube->gameObject().world().Destroy(cube->gameObject());
    }
}

void BasicNetworkManager::ReturnToDiscovery(std::string_view hostId) {
    // Devices that learn of the host's leave at the same moment must not all host again: the
    // remaining players take turns by id, the first hosting at once.
    std::vector<std::string> remaining;
    for (const auto& [id, cube] : networkPlayers) {
        if (cube && id != hostId) remaining.push_back(id);
    }
    std::sort(remaining.begin(), remaining.end());
    const auto rank = std::find(remaining.begin(), remaining.end(), local_player_id);
    hostingDelay_ = static_cast<float>(rank - remaining.begin()) * kMaxHostingDelaySeconds;

    for (const auto& [id, cube] : networkPlayers) {
        if (CubeManager* live = cube.get()) live->gameObject().world().Destroy(live->gameObject());
    }
    networkPlayers.clear();
    myPlayer = nullptr;
    local_player_id.clear();
    serverAlreadyStarted = false;
    client_.discovery().Restart();
    hostLeft_ = true;
    searchFirstPing_ = client_.discovery().pingsSent();
    engine::Log::Info(std::string(kLogTag) + "the host left: looking for a new game");
}

BasicNetworkManager::Phase BasicNetworkManager::CurrentPhase() const {
    if (myPlayer) return Phase::Playing;
    if (!udpClient || udpClient->noNetwork) return Phase::NoNetwork;
    const BasicServer* server = BasicServer::instance.get();
    if (hostingPending_ || (server && server->hosting())) return Phase::Hosting;
    if (serverFound) return Phase::Joining;
    return hostLeft_ ? Phase::HostLeft : Phase::Searching;
}

void BasicNetworkManager::ShowStatus() {
    engine::Text* status = txtStatus.get();
    if (!status) return;
    const Phase phase = CurrentPhase();
    const int pings =
        phase == Phase::Searching ? client_.discovery().pingsSent() - searchFirstPing_ : 0;
    if (phase == shownPhase_ && pings == shownPings_) return;  // the text is built on changes only
    shownPhase_ = phase;
    shownPings_ = pings;
    status->gameObject().SetActive(phase != Phase::Playing);
    switch (phase) {
        case Phase::NoNetwork:
            status->text = kNoNetworkText;
            break;
        case Phase::Searching:
            status->text = SearchingText(pings);
            break;
        case Phase::HostLeft:
            status->text = kHostLeftText;
            break;
        case Phase::Joining:
            status->text = kJoiningText;
            break;
        case Phase::Hosting:
            status->text = kHostingText;
            break;
        case Phase::Playing:
            status->text.clear();
            break;
    }
}

void BasicNetworkManager::OnApplicationQuit() {
    LogApplicationEnding();
    if (myPlayer && udpClient) {
        const std::string_view hostFlag =
            udpClient->serverRunning ? Messages::kHostFlagTrue : Messages::kHostFlagFalse;
        BuildFields(fields_, local_player_id, hostFlag);
        for (int i = 0; i < kLeaveRepeats; ++i) {
            udpClient->EmitToServer(Messages::kDisconnect.name, fields_);
        }
    }
    if (udpClient) udpClient->disconnect();
}

int BasicNetworkManager::CubeCount() const {
    int count = 0;
    for (const auto& [id, cube] : networkPlayers) {
        if (cube) ++count;
    }
    return count;
}

CubeManager* BasicNetworkManager::CubeOf(std::string_view id) const {
    const auto entry = networkPlayers.find(id);
    return entry == networkPlayers.end() ? nullptr : entry->second.get();
}

CubeManager* BasicNetworkManager::CreateCube(std::size_t templateIndex, const std::string& id,
                                             bool isLocal) {
    if (templateIndex >= cubeTemplates.size() || spawnPoints.empty()) {
        engine::Log::Error(std::string(kLogTag) + "cannot create the cube of " + id + ": " +
                           std::to_string(cubeTemplates.size()) + " cube templates and " +
                           std::to_string(spawnPoints.size()) + " spawn points (2 and 1 needed)");
        return nullptr;
    }
    std::uniform_int_distribution<std::size_t> pick(0, spawnPoints.size() - 1);
    engine::GameObject& object = gameObject().world().Instantiate(
        cubeTemplates[templateIndex], spawnPoints[pick(client_.random())],
        engine::IdentityRotation());
    CubeManager* cube = object.GetComponent<CubeManager>();
    if (!cube) cube = &object.AddComponent<CubeManager>();
    cube->id = id;
    cube->isOnline = true;
    cube->isLocalPlayer = isLocal;
    object.name = id;
    networkPlayers[id] = cube;
    return cube;
}

}  // namespace BasicDemo
