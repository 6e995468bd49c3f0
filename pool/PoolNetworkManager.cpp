#include "pool/PoolNetworkManager.h"

#include <algorithm>
#include <exception>

#include "GameServer.h"
#include "HandlerBinding.h"
#include "RepeatedSends.h"
#include "SingleInstance.h"
#include "Time.h"
#include "Transform.h"
#include "UtilsClass.h"
#include "log/Log.h"
#include "pool/CueController.h"
#include "pool/NetworkBall.h"
#include "pool/NetworkCue.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolGameManager.h"
#include "pool/PoolMessages.h"

namespace Pool {

engine::Ref<PoolNetworkManager> PoolNetworkManager::instance;

namespace {

constexpr std::string_view kLogTag = "[PoolNetworkManager] ";

PoolCanvasManager* Screens() {
    return PoolCanvasManager::instance.get();
}

PoolGameManager* Game() {
    PoolGameManager* game = PoolGameManager::instance.get();
    if (!game) engine::Log::Error(std::string(kLogTag) + "the scene has no PoolGameManager");
    return game;
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

void AimNewCue(PoolGameManager& game) {
    game.SpawnCue();
    if (engine::GameObject* cue = game.cue.get())
        if (CueController* controller = cue->GetComponent<CueController>())
            controller->SetState("aim");
}

}  // namespace

PoolNetworkManager::PoolNetworkManager()
    : discovery_(
          serverFound, waitingSearch, kDiscoveryIntervalSeconds, [this] { EmitPing(); },
          Messages::kGameTag, kLogTag),
      random_(std::random_device{}()) {}

void PoolNetworkManager::LogDropped(std::string_view what, const UDPEvent& event,
                                    std::string_view reason) {
    discovery_.drops().Drop(what, event.receivedFrom, reason);
}

void PoolNetworkManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    PublishProbes();
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error(std::string(kLogTag) + "needs a UDPComponent on its own object " +
                           gameObject().name);
        return;
    }
    discovery_.BindEndpoint(*udpClient);
    ConnectToUDPServer();
}

void PoolNetworkManager::PublishProbes() {
    const engine::Ref<PoolNetworkManager> self(this);
    auto publish = [&](std::string_view name, auto getter) {
        probes_.push_back(engine::Probe::Publish(name, [self, getter] {
            const PoolNetworkManager* manager = self.get();
            return manager ? std::string(getter(*manager)) : std::string();
        }));
    };
    publish("pool.myTurn", [](const PoolNetworkManager& m) { return BoolText(m.myTurn); });
    publish("pool.group", [](const PoolNetworkManager& m) {
        switch (m.playerType) {
            case PlayerType::SOLID:
                return "solids";
            case PlayerType::STRIPE:
                return "stripes";
            case PlayerType::NONE:
                break;
        }
        return "none";
    });
    publish("pool.inGame", [](const PoolNetworkManager& m) { return BoolText(m.inGame_); });
    publish("pool.isHost", [](const PoolNetworkManager& m) { return BoolText(m.isHost()); });
}

void PoolNetworkManager::ConnectToUDPServer() {
    if (udpClient->GetServerIP().empty()) return;
    std::uniform_int_distribution<int> ports(kFirstClientPort, kLastClientPort);
    udpClient->connect(udpClient->GetServerIP(), serverPort, ports(random_));

    auto on = [this](const MessageKind& kind,
                     void (PoolNetworkManager::*handler)(const UDPEvent&)) {
        udpClient->On(std::string(kind.name), BindHandler(*this, handler));
    };
    // The server sends one-off messages in copies over a lossy network: each acts once.
    auto once = [this](const MessageKind& kind,
                       void (PoolNetworkManager::*handler)(const UDPEvent&)) {
        udpClient->OnOnce(std::string(kind.name), BindHandler(*this, handler));
    };
    on(Messages::kPong, &PoolNetworkManager::OnPrintPongMsg);
    once(Messages::kJoinSuccess, &PoolNetworkManager::OnJoinGame);
    once(Messages::kStartGame, &PoolNetworkManager::OnStartGame);
    once(Messages::kChangeTurn, &PoolNetworkManager::OnChangeTurn);
    on(Messages::kUpdateBallPos, &PoolNetworkManager::OnUpdateBallPosition);
    on(Messages::kUpdateCuePosAndRot, &PoolNetworkManager::OnUpdateCuePosAndRot);
    once(Messages::kUpdateCueForce, &PoolNetworkManager::OnUpdateCueForce);
    once(Messages::kUpdateDestroyBall, &PoolNetworkManager::OnDestroyBall);
    once(Messages::kGameOver, &PoolNetworkManager::OnGameOver);
    once(Messages::kUserDisconnected, &PoolNetworkManager::OnUserDisconnected);
}

void PoolNetworkManager::Update() {
    if (!udpClient) return;
    if (udpClient->noNetwork) {
        SetStatusText("Please Connect to Wifi Hotspot");
        serverFound = false;
        if (PoolCanvasManager* screens = Screens()) screens->ShowLoadingImg();
    }
    CheckJoinAnswer();
    if (serverFound) return;
    SetStatusText(udpClient->noNetwork ? "Please Connect to Wifi Hotspot " : "");
    discovery_.Tick(*this);
}

void PoolNetworkManager::EmitPing() {
    if (udpClient) discovery_.SendPing(*udpClient);
}

void PoolNetworkManager::EmitJoinGame() {
    try {
        if (!udpClient || udpClient->noNetwork) {
            ShowAlert("Please Connect to Wifi Hotspot");
        } else if (serverFound) {
            if (myId.empty()) myId = generateID();
            discovery_.SendJoin(*udpClient, Messages::kJoinGame, myId, true);
            if (!inGame_) joinSentAt_ = engine::Time::realtimeSinceStartup();
        } else if (!udpClient->serverRunning) {
            // Nobody answered: this device hosts, and joins when its own server answers.
            serverAlreadyStarted = true;
            if (!OpenGameServer(*udpClient)) {
                serverAlreadyStarted = false;
                throw std::runtime_error("The table could not be opened on this device");
            }
        } else {
            serverAlreadyStarted = true;  // hosting already; the join leaves at its answer
        }
    } catch (const std::exception& failure) {
        if (PoolCanvasManager* screens = Screens()) screens->ShowLog(failure.what());
        engine::Log::Error(std::string(kLogTag) + failure.what());
    }
}

void PoolNetworkManager::CheckJoinAnswer() {
    if (!joinSentAt_) return;
    if (inGame_) {
        joinSentAt_.reset();
    } else if (engine::Time::realtimeSinceStartup() - *joinSentAt_ >= kJoinAnswerSeconds) {
        joinSentAt_.reset();
        ShowAlert(kTableFullText);
    }
}

void PoolNetworkManager::EmitChangeTurn() {
    if (!udpClient) return;
    udpClient->EmitToServerRepeated(Messages::kUpdateChangeTurn.name, myId);
    engine::Log::Info("change turn sended");
}

void PoolNetworkManager::EmitBallPosition(int ball, const engine::Vec3& position,
                                          const engine::Quat& rotation) {
    if (!udpClient) return;
    BuildFields(fields_, myId, std::to_string(ball), UtilsClass::FloatToString(position.z),
                UtilsClass::FloatToString(position.x), UtilsClass::FloatToString(rotation.x),
                UtilsClass::FloatToString(rotation.y), UtilsClass::FloatToString(rotation.z),
                UtilsClass::FloatToString(rotation.w));
    udpClient->EmitToServer(Messages::kSendBallPos.name, fields_);
}

void PoolNetworkManager::EmitCuePosAndRot(const engine::Vec3& position,
                                          const engine::Quat& rotation) {
    if (!udpClient) return;
    BuildFields(fields_, myId, UtilsClass::FloatToString(position.x),
                UtilsClass::FloatToString(position.z), UtilsClass::FloatToString(rotation.x),
                UtilsClass::FloatToString(rotation.y), UtilsClass::FloatToString(rotation.z),
                UtilsClass::FloatToString(rotation.w));
    udpClient->EmitToServer(Messages::kSendPosAndRot.name, fields_);
}

void PoolNetworkManager::EmitCueForce(float force) {
    engine::Log::Info("try to emit cue force");
    if (PoolGameManager* game = Game()) game->PlayPoolBallHitSound(force);
    if (!udpClient) return;
    BuildFields(fields_, myId, UtilsClass::FloatToString(force));
    udpClient->EmitToServerRepeated(Messages::kSendCueForce.name, fields_);
    engine::Log::Info(" cue force sended");
}

void PoolNetworkManager::EmitDestroyBall(int ball) {
    SetFooter(" ");
    if (!udpClient) return;
    BuildFields(fields_, myId, std::to_string(ball));
    udpClient->EmitToServerRepeated(Messages::kDestroyBall.name, fields_);
}

void PoolNetworkManager::EmitGameOver() {
    myTurn = false;
    SetFooter(" ");
    if (udpClient) udpClient->EmitToServerRepeated(Messages::kUpdateGameOver.name, myId);
}

void PoolNetworkManager::EmitDisconnect() {
    if (!udpClient) return;
    BuildFields(fields_, myId,
                udpClient->serverRunning ? Messages::kHostFlagTrue : Messages::kHostFlagFalse);
    // The client half closes right after a leave, so its copies go at once.
    for (int copy = 0; copy < RepeatedSends::kCopies; ++copy)
        udpClient->EmitToServer(Messages::kDisconnect.name, fields_);
    engine::Log::Info("emit disconnect");
}

void PoolNetworkManager::EndGame() {
    myTurn = false;
    inGame_ = false;
    gameStarted_ = false;
    serverAlreadyStarted = false;
    SetPlayerType(Messages::kGroupNone);
    if (PoolGameManager* game = PoolGameManager::instance.get()) game->ClearGame();
    if (PoolCanvasManager* screens = Screens()) screens->OpenScreen(0);
}

void PoolNetworkManager::RestartGame() {
    discovery_.Restart();
    EndGame();
}

std::string PoolNetworkManager::GetPlayerType() const {
    switch (playerType) {
        case PlayerType::NONE:
            return std::string(Messages::kGroupNone);
        case PlayerType::SOLID:
            return std::string(Messages::kGroupSolid);
        case PlayerType::STRIPE:
            return std::string(Messages::kGroupStripe);
    }
    return {};
}

void PoolNetworkManager::SetPlayerType(std::string_view type) {
    if (type == Messages::kGroupNone) {
        playerType = PlayerType::NONE;
    } else if (type == Messages::kGroupSolid) {
        playerType = PlayerType::SOLID;
    } else if (type == Messages::kGroupStripe) {
        playerType = PlayerType::STRIPE;
    }
}

std::string PoolNetworkManager::generateID() const {
    return UtilsClass::generateShortID();
}

bool PoolNetworkManager::Accept(const UDPEvent& event, const MessageKind& kind) {
    return discovery_.Accept(event, kind);
}

bool PoolNetworkManager::AcceptInGame(const UDPEvent& event, const MessageKind& kind) {
    if (!Accept(event, kind)) return false;
    if (inGame_) return true;
    LogDropped(kind.name, event, "this device plays no game");
    return false;
}

void PoolNetworkManager::OnPrintPongMsg(const UDPEvent& event) {
    if (!discovery_.OnPong(event)) return;
    engine::Log::Info("receive pong");
    if (serverAlreadyStarted) {
        serverAlreadyStarted = false;
        EmitJoinGame();
    }
}

void PoolNetworkManager::OnJoinGame(const UDPEvent& event) {
    if (!Accept(event, Messages::kJoinSuccess)) return;
    if (inGame_) return;  // a late copy: the game may have started since
    engine::Log::Info("\n joining ...\n");
    joinSentAt_.reset();
    inGame_ = true;
    if (PoolCanvasManager* screens = Screens()) screens->OpenScreen(1);
    SetPlayerType(Messages::kGroupSolid);
    SetFooter("connected! \n Waiting for another player");
    engine::Log::Info("\n first player SOLID joined...\n");
}

void PoolNetworkManager::OnStartGame(const UDPEvent& event) {
    if (!Accept(event, Messages::kStartGame)) return;
    if (gameStarted_) return;  // a late copy of this game's start
    gameStarted_ = true;
    engine::Log::Info("\n game is runing...\n");
    startedGame = true;
    joinSentAt_.reset();
    inGame_ = true;
    PoolGameManager* game = Game();
    if (!game) return;
    if (isHost()) {
        game->StartGame();
    } else {
        game->ClearGame();
        game->SpawnNetworkCueBall();
        game->SpawnNetworkBalls();
    }
    PoolCanvasManager* screens = Screens();
    if (GetPlayerType() == Messages::kGroupSolid) {
        myTurn = true;
        if (screens) {
            screens->ShowMessage("Your balls are Solid");
            screens->SetUIBallsSlots(Messages::kGroupSolid);
        }
        SetFooter("Your move");
        AimNewCue(*game);
    } else {
        myTurn = false;
        SetPlayerType(Messages::kGroupStripe);
        if (screens) {
            screens->ShowMessage("Your balls are Stripe");
            screens->SetUIBallsSlots(Messages::kGroupStripe);
        }
        game->SpawnNetworkCue();
        SetFooter("Opponent move");
        if (screens) screens->OpenScreen(1);
    }
    engine::Log::Info("\n game loaded...\n");
}

void PoolNetworkManager::OnChangeTurn(const UDPEvent& event) {
    engine::Log::Info("receive change turn");
    if (!AcceptInGame(event, Messages::kChangeTurn)) return;
    PoolGameManager* game = Game();
    if (!game) return;
    // Every turn begins on a table at rest: what each device shows of it can be compared.
    const PoolCanvasManager* screens = Screens();
    engine::Log::Info(std::string(kLogTag) + "at rest: " + game->TableText() +
                      " | rows: " + (screens ? screens->RowBalls() : std::string()));
    if (event.pack[Messages::kIdField] == myId) {
        SetFooter("Your move");
        AimNewCue(*game);
        game->HideNetworkCue();
        myTurn = true;
    } else {
        game->HideCue();
        game->SpawnNetworkCue();
        SetFooter("Opponent move");
        myTurn = false;
    }
}

void PoolNetworkManager::OnUpdateBallPosition(const UDPEvent& event) {
    if (!AcceptInGame(event, Messages::kUpdateBallPos)) return;
    PoolGameManager* game = PoolGameManager::instance.get();
    if (!game) return;
    const std::optional<int> number = ReadBallNumber(event.pack[Messages::kUpdateBallField]);
    if (!number) {
        LogDropped(Messages::kUpdateBallPos.name, event, "no ball number");
        return;
    }
    const auto found = game->netBalls.find(*number);
    NetworkBall* ball = found == game->netBalls.end() ? nullptr : found->second.get();
    if (!ball) return;  // never made here, or pocketed already
    const std::optional<float> z = ReadFiniteNumber(event.pack[Messages::kUpdateBallZField]);
    const std::optional<float> x = ReadFiniteNumber(event.pack[Messages::kUpdateBallXField]);
    const std::optional<engine::Quat> rotation =
        ReadRotation(event, Messages::kUpdateBallRotationField);
    if (!z || !x || !rotation) {
        LogDropped(Messages::kUpdateBallPos.name, event, "a position or rotation is no number");
        return;
    }
    ball->UpdatePosAndRot({*x, 0.0f, *z}, *rotation);
}

void PoolNetworkManager::OnUpdateCuePosAndRot(const UDPEvent& event) {
    if (!AcceptInGame(event, Messages::kUpdateCuePosAndRot)) return;
    PoolGameManager* game = PoolGameManager::instance.get();
    engine::GameObject* cue = game ? game->networkCue.get() : nullptr;
    NetworkCue* mirrored = cue ? cue->GetComponent<NetworkCue>() : nullptr;
    if (!mirrored) return;
    const std::optional<float> x = ReadFiniteNumber(event.pack[Messages::kUpdateCueXField]);
    const std::optional<float> z = ReadFiniteNumber(event.pack[Messages::kUpdateCueZField]);
    const std::optional<engine::Quat> rotation =
        ReadRotation(event, Messages::kUpdateCueRotationField);
    if (!x || !z || !rotation) {
        LogDropped(Messages::kUpdateCuePosAndRot.name, event,
                   "a position or rotation is no number");
        return;
    }
    mirrored->UpdatePosition({*x, cue->transform().position().y, *z});
    mirrored->UpdateRotation(*rotation);
}

void PoolNetworkManager::OnUpdateCueForce(const UDPEvent& event) {
    if (!AcceptInGame(event, Messages::kUpdateCueForce)) return;
    engine::Log::Info("client received: " + event.pack[Messages::kUpdateForceField]);
    const std::optional<float> force = ReadFiniteNumber(event.pack[Messages::kUpdateForceField]);
    if (!force || *force < 0.0f || *force > kMaxPower) {
        LogDropped(Messages::kUpdateCueForce.name, event, "the force is no pull from 0 to 100");
        return;
    }
    // One strike per shot, and only for the opponent's turn.
    if (!isHost() || myTurn) {
        LogDropped(Messages::kUpdateCueForce.name, event, "not the opponent's shot on the host");
        return;
    }
    PoolGameManager* game = Game();
    if (!game) return;
    if (game->shotRunning()) {
        LogDropped(Messages::kUpdateCueForce.name, event, "a shot is running");
        return;
    }
    game->PlayPoolBallHitSound(*force);
    game->networkSliderValue = *force;
    game->Strike();
}

void PoolNetworkManager::OnDestroyBall(const UDPEvent& event) {
    if (!AcceptInGame(event, Messages::kUpdateDestroyBall)) return;
    const std::optional<int> number =
        ReadBallNumber(event.pack[Messages::kUpdateBallField], kCueBall + 1);
    if (!number) {
        LogDropped(Messages::kUpdateDestroyBall.name, event, "no ball number from 1 to 15");
        return;
    }
    PoolGameManager* game = PoolGameManager::instance.get();
    if (game && !isHost()) {
        // A ball already gone is a late copy: no second pocket sound.
        const auto found = game->netBalls.find(*number);
        if (found != game->netBalls.end()) {
            game->PlayPocketSound();
            if (NetworkBall* ball = found->second.get())
                gameObject().world().Destroy(ball->gameObject());
            game->netBalls.erase(found);
        }
    }
    if (PoolCanvasManager* screens = Screens()) screens->HideUIBallSlot(*number);
}

void PoolNetworkManager::OnGameOver(const UDPEvent& event) {
    if (!Accept(event, Messages::kGameOver)) return;
    const std::string& winner = event.pack[Messages::kWinnerField];
    if (winner != Messages::kGroupSolid && winner != Messages::kGroupStripe) {
        LogDropped(Messages::kGameOver.name, event, "the winner is no group");
        return;
    }
    // A watcher, or a device whose game ended already: nobody here won or lost.
    const bool watcher = playerType == PlayerType::NONE;
    if (PoolGameManager* game = PoolGameManager::instance.get(); game && !watcher) {
        if (GetPlayerType() == winner) {
            game->ResetGame();
        } else {
            game->ResetGameForLoserPlayer();
        }
    }
    EndGame();
    if (PoolCanvasManager* screens = Screens(); screens && watcher)
        screens->ShowMessage(winner == Messages::kGroupSolid ? "Solids win" : "Stripes win");
}

void PoolNetworkManager::OnUserDisconnected(const UDPEvent& event) {
    engine::Log::Info("disconnect!");
    if (!Accept(event, Messages::kUserDisconnected)) return;
    const std::optional<bool> hostLeft = ReadHostFlag(event.pack[Messages::kHostFlagField]);
    if (!hostLeft) {
        LogDropped(Messages::kUserDisconnected.name, event,
                   "the host flag \"" + event.pack[Messages::kHostFlagField] +
                       "\" is neither true nor false");
        return;
    }
    if (*hostLeft) {
        const bool wasPlaying = inGame_;
        RestartGame();
        if (wasPlaying) ShowAlert(kHostLeftText);
        return;
    }
    const bool wasPlaying = inGame_;
    myTurn = false;
    if (!wasPlaying || event.pack[Messages::kIdField] == myId) return;
    EndGame();
    ShowAlert(kOpponentLeftText);
}

void PoolNetworkManager::OnApplicationQuit() {
    engine::Log::Info(
        "Application ending after " +
        UtilsClass::FloatToString(static_cast<float>(engine::Time::realtimeSinceStartup())) +
        " seconds");
    if (!udpClient) return;
    udpClient->SendPendingCopiesNow();  // a concession or a turn just sent still reaches the peer
    EmitDisconnect();
    udpClient->disconnect();
}

void PoolNetworkManager::OnDestroy() {
    if (udpClient) udpClient->disconnect();
}

void PoolNetworkManager::ShowAlert(const std::string& text) const {
    if (PoolCanvasManager* screens = Screens()) {
        screens->ShowAlertDialog(text);
    } else {
        engine::Log::Info(std::string(kLogTag) + "no screen to show: " + text);
    }
}

void PoolNetworkManager::SetStatusText(const std::string& text) const {
    if (PoolCanvasManager* screens = Screens()) screens->SetStatusText(text);
}

void PoolNetworkManager::SetFooter(const std::string& text) const {
    if (PoolCanvasManager* screens = Screens())
        if (engine::Text* footer = screens->txtFooter.get()) footer->text = text;
}

}  // namespace Pool
