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
#include "automation/OwnerProbes.h"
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

void AimNewCue(PoolGameManager& game) {
    game.SpawnCue();
    if (engine::GameObject* cue = game.cue.get())
        if (CueController* controller = cue->GetComponent<CueController>())
            controller->SetState("aim");
}

}  // namespace

PoolNetworkManager::PoolNetworkManager()
    : client_(
          serverFound, waitingSearch, kDiscoveryIntervalSeconds, [this] { EmitPing(); },
          Messages::kGameTag, kLogTag) {}

void PoolNetworkManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    PublishProbes();
    udpClient = client_.Attach(*this);
    if (udpClient) ConnectToUDPServer();
}

void PoolNetworkManager::PublishProbes() {
    using engine::ProbeFlag;
    auto publish = [this](std::string_view name, auto getter) {
        probes_.push_back(engine::PublishOf(*this, name, getter));
    };
    publish("pool.myTurn", [](const PoolNetworkManager& m) { return ProbeFlag(m.myTurn); });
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
    publish("pool.inGame", [](const PoolNetworkManager& m) { return ProbeFlag(m.inGame_); });
    publish("pool.isHost", [](const PoolNetworkManager& m) { return ProbeFlag(m.isHost()); });
}

void PoolNetworkManager::ConnectToUDPServer() {
    if (!client_.Connect(*udpClient, serverPort, kFirstClientPort, kLastClientPort)) return;
    using Self = PoolNetworkManager;
    BindHandlers(*udpClient, *this,
                 {
                     {Messages::kPong, &Self::OnPrintPongMsg},
                     {Messages::kJoinSuccess, &Self::OnJoinGame, Copies::OnceActs},
                     {Messages::kStartGame, &Self::OnStartGame, Copies::OnceActs},
                     {Messages::kChangeTurn, &Self::OnChangeTurn, Copies::OnceActs},
                     {Messages::kUpdateBallPos, &Self::OnUpdateBallPosition},
                     {Messages::kUpdateCuePosAndRot, &Self::OnUpdateCuePosAndRot},
                     {Messages::kUpdateCueForce, &Self::OnUpdateCueForce, Copies::OnceActs},
                     {Messages::kUpdateDestroyBall, &Self::OnDestroyBall, Copies::OnceActs},
                     {Messages::kGameOver, &Self::OnGameOver, Copies::OnceActs},
                     {Messages::kUserDisconnected, &Self::OnUserDisconnected, Copies::OnceActs},
                 });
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
    client_.discovery().Tick(*this);
}

void PoolNetworkManager::EmitPing() {
    if (udpClient) client_.discovery().SendPing(*udpClient);
}

void PoolNetworkManager::EmitJoinGame() {
    try {
        if (!udpClient || udpClient->noNetwork) {
            ShowAlert("Please Connect to Wifi Hotspot");
        } else if (serverFound) {
            if (myId.empty()) myId = generateID();
            client_.discovery().SendJoin(*udpClient, Messages::kJoinGame, myId, true);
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
    ++ballPlacesSent_;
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
    client_.discovery().Restart();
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
    return client_.discovery().Accept(event, kind);
}

bool PoolNetworkManager::AcceptInGame(const UDPEvent& event, const MessageKind& kind) {
    if (!Accept(event, kind)) return false;
    if (inGame_) return true;
    client_.Drop(kind.name, event, "this device plays no game");
    return false;
}

void PoolNetworkManager::OnPrintPongMsg(const UDPEvent& event) {
    if (!client_.discovery().OnPong(event)) return;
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
    engine::Log::Info(std::string(kLogTag) + "ball places: sent " +
                      std::to_string(ballPlacesSent_) + ", taken " +
                      std::to_string(ballPlacesTaken_));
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
        client_.Drop(Messages::kUpdateBallPos.name, event, "no ball number");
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
        client_.Drop(Messages::kUpdateBallPos.name, event, "a position or rotation is no number");
        return;
    }
    ball->UpdatePosAndRot({*x, 0.0f, *z}, *rotation);
    ++ballPlacesTaken_;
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
        client_.Drop(Messages::kUpdateCuePosAndRot.name, event,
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
        client_.Drop(Messages::kUpdateCueForce.name, event, "the force is no pull from 0 to 100");
        return;
    }
    // One strike per shot, and only for the opponent's turn.
    if (!isHost() || myTurn) {
        client_.Drop(Messages::kUpdateCueForce.name, event, "not the opponent's shot on the host");
        return;
    }
    PoolGameManager* game = Game();
    if (!game) return;
    if (game->shotRunning()) {
        client_.Drop(Messages::kUpdateCueForce.name, event, "a shot is running");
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
        client_.Drop(Messages::kUpdateDestroyBall.name, event, "no ball number from 1 to 15");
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
        client_.Drop(Messages::kGameOver.name, event, "the winner is no group");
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
        client_.Drop(Messages::kUserDisconnected.name, event,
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
    LeaveOnQuit(udpClient.get(), [this] { EmitDisconnect(); });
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
