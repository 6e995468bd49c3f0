#include "pool/PoolGameManager.h"

#include <cmath>
#include <stdexcept>

#include "RepeatedSends.h"
#include "SingleInstance.h"
#include "Transform.h"
#include "UDPComponent.h"
#include "UtilsClass.h"
#include "World.h"
#include "audio/AudioSource.h"
#include "log/Log.h"
#include "pool/BallTemplates.h"
#include "pool/CueController.h"
#include "pool/NetworkBall.h"
#include "pool/NetworkCue.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolNetworkManager.h"
#include "pool/PoolSounds.h"
#include "pool/SnookerBallController.h"
#include "pool/TableBalls.h"
#include "pool/TableGeometry.h"

namespace Pool {

engine::Ref<PoolGameManager> PoolGameManager::instance;

namespace {

constexpr std::string_view kLogTag = "[PoolGameManager] ";

PoolCanvasManager* Screens() {
    return PoolCanvasManager::instance.get();
}

PoolNetworkManager* Network() {
    return PoolNetworkManager::instance.get();
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void PoolGameManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    balls = &gameObject().world().services().Get<TableBalls>();
    balls->originalCueBallPosition = Table::kCueBallSpot;
    audio_ = GetComponent<engine::AudioSource>();
    if (!audio_) audio_ = &gameObject().AddComponent<engine::AudioSource>();
    ResetShot();
    PublishProbes();
}

void PoolGameManager::PublishProbes() {
    const engine::Ref<PoolGameManager> self(this);
    probes_.push_back(engine::Probe::Publish("pool.ballsOnTable", [self] {
        return self ? std::to_string(self->ballsOnTable()) : std::string();
    }));
    probes_.push_back(engine::Probe::Publish("pool.shotRunning", [self] {
        return self ? std::string(BoolText(self->shotRunning())) : std::string();
    }));
}

bool PoolGameManager::IsHost() const {
    const PoolNetworkManager* network = Network();
    return network && network->udpClient && network->udpClient->serverRunning;
}

int PoolGameManager::ballsOnTable() const {
    int count = 0;
    if (balls) {
        for (const auto& [number, ball] : balls->balls)
            if (number != kCueBall && ball) ++count;
    }
    for (const auto& [number, ball] : netBalls)
        if (number != kCueBall && ball) ++count;
    return count;
}

std::string PoolGameManager::TableText() const {
    std::string text;
    auto add = [&text](int number, const engine::Vec3& at) {
        if (!text.empty()) text += ' ';
        text += std::to_string(number) + ':' + UtilsClass::FloatToString(at.x) + ',' +
                UtilsClass::FloatToString(at.z);
    };
    if (balls) {
        for (const auto& [number, ball] : balls->balls)
            if (const SnookerBallController* live = ball.get())
                add(number, live->transform().position());
    }
    for (const auto& [number, ball] : netBalls)
        if (const NetworkBall* live = ball.get()) add(number, live->transform().position());
    return text;
}

void PoolGameManager::ResetShot() {
    StopAllCoroutines();
    currentState = GameState::WaitingForStrikeState;
    gameState = "WaitingForStrikeState";
    timeOut = false;
    waitingDelay = false;
}

void PoolGameManager::StartGame() {
    // A table left by an interrupted game never lies under the new one.
    ClearGame();
    pocketedBalls = 0;
    totalBalls = kLastBall;
    if (balls) balls->SpawnAll();
}

void PoolGameManager::SpawnNetworkCueBall() {
    engine::World& world = gameObject().world();
    engine::GameObject& ball = world.Instantiate(
        NetworkBallTemplate(kCueBall), Table::StartPosition(kCueBall), engine::IdentityRotation());
    networkCueBall = &ball;
    netBalls[kCueBall] = ball.GetComponent<NetworkBall>();
}

void PoolGameManager::SpawnNetworkBalls() {
    engine::World& world = gameObject().world();
    for (int number = 1; number <= kLastBall; ++number) {
        engine::GameObject& ball = world.Instantiate(
            NetworkBallTemplate(number), Table::StartPosition(number), engine::IdentityRotation());
        netBalls[number] = ball.GetComponent<NetworkBall>();
    }
}

void PoolGameManager::SpawnCue() {
    DestroyCue();
    if (!cuePref) return;
    cue =
        &gameObject().world().Instantiate(cuePref, engine::Vec3(0.0f), engine::IdentityRotation());
}

void PoolGameManager::SpawnNetworkCue() {
    DestroyNetworkCue();
    if (!networkCuePref) return;
    networkCue = &gameObject().world().Instantiate(networkCuePref, engine::Vec3(0.0f),
                                                   engine::IdentityRotation());
}

void PoolGameManager::HideCue() {
    if (engine::GameObject* live = cue.get())
        if (CueController* controller = live->GetComponent<CueController>())
            controller->DisableEffects();
}

void PoolGameManager::HideNetworkCue() {
    if (engine::GameObject* live = networkCue.get()) live->SetActive(false);
}

void PoolGameManager::DestroyCue() {
    if (engine::GameObject* live = cue.get()) gameObject().world().Destroy(*live);
    cue.reset();
}

void PoolGameManager::DestroyNetworkCue() {
    if (engine::GameObject* live = networkCue.get()) gameObject().world().Destroy(*live);
    networkCue.reset();
}

void PoolGameManager::ReleaseCueStrike() {
    engine::GameObject* live = cue.get();
    CueController* controller = live ? live->GetComponent<CueController>() : nullptr;
    if (!controller) throw std::runtime_error("No cue to strike with: wait for your turn");
    if (controller->GetState() == "aim") controller->SetState("strike");
}

bool PoolGameManager::Strike() {
    auto refuse = [](std::string_view why) {
        engine::Log::Info(std::string(kLogTag) + "no strike: " + std::string(why));
        return false;
    };
    if (!IsHost()) return refuse("only the host strikes");
    if (shotRunning()) return refuse("a shot is running");
    SnookerBallController* cueBallController = balls ? balls->Find(kCueBall) : nullptr;
    if (!cueBallController) return refuse("no cue ball on the table");

    const PoolNetworkManager* network = Network();
    const bool ownShot = network && network->myTurn;
    engine::GameObject* usedCue = ownShot ? cue.get() : networkCue.get();
    if (!usedCue) return refuse(ownShot ? "this player has no cue" : "no mirrored cue");
    engine::GameObject* marker = nullptr;
    float power = 0.0f;
    if (ownShot) {
        const CueController* controller = usedCue->GetComponent<CueController>();
        marker = controller ? controller->startLineTrans.get() : nullptr;
        if (PoolCanvasManager* screens = Screens()) {
            power = PoolCanvasManager::kPowerRest - screens->PowerValue();
            screens->ResetPower();
        }
    } else {
        const NetworkCue* mirrored = usedCue->GetComponent<NetworkCue>();
        marker = mirrored ? mirrored->startLineTrans.get() : nullptr;
        power = networkSliderValue;
    }
    if (!marker) return refuse("the cue has no strike line");

    const float distance =
        glm::distance(usedCue->transform().position(), cueBallController->transform().position());
    const StrikeResult result = StrikeForce(power, distance, minForce, maxForce);
    forceAmplitude = result.forceAmplitude;
    force = result.force;
    // The ball reads the marker's direction at its next physics step, and the cue stays put
    // until then, so the marker stays where it is.
    cueBallController->Strike(*marker, force);
    currentState = GameState::StrikingState;
    return true;
}

void PoolGameManager::Update() {
    switch (currentState) {
        case GameState::StrikingState:
            currentState = GameState::StrikeState;
            timeOut = false;
            gameState = "StrikeState";
            StartCoroutine(WaitDelay());
            break;
        case GameState::StrikeState:
            if (timeOut) WaitResult();
            break;
        case GameState::WaitingForStrikeState:
            gameState = "WaitingForStrikeState";
            break;
        case GameState::WaitingForNextTurnState:
            break;
    }
}

engine::Routine PoolGameManager::WaitDelay() {
    if (waitingDelay) co_return;
    waitingDelay = true;
    co_await engine::WaitForSeconds{kShotDelaySeconds};
    timeOut = true;
    waitingDelay = false;
}

void PoolGameManager::WaitResult() {
    gameState = "waiting result";
    if (balls && !balls->AllStopped()) return;
    currentState = GameState::WaitingForStrikeState;
    gameState = "WaitingForStrikeState";
    // Every mirror comes to rest where its ball rests, even when a motion report was lost: each
    // report goes in copies, all of them before the turn change.
    if (balls)
        for (int copy = 0; copy < RepeatedSends::kCopies; ++copy) balls->ReportAll();
    if (PoolNetworkManager* network = Network()) network->EmitChangeTurn();
}

void PoolGameManager::BallPocketed(int number) {
    if (!IsHost()) return;
    ++pocketedBalls;
    if (PoolNetworkManager* network = Network()) network->EmitDestroyBall(number);
}

void PoolGameManager::ResetGame() {
    if (PoolCanvasManager* screens = Screens()) {
        screens->ShowMessage(kWinText);
        screens->PlayAudio(screens->victorySound);
        screens->OpenScreen(0);
    }
    if (PoolNetworkManager* network = Network()) network->SetPlayerType("none");
    ClearGame();
}

void PoolGameManager::ResetGameForLoserPlayer() {
    if (PoolCanvasManager* screens = Screens()) {
        screens->ShowMessage(kLossText);
        screens->PlayAudio(screens->fallSound);
        screens->OpenScreen(0);
    }
    ClearGame();
    if (PoolNetworkManager* network = Network()) network->SetPlayerType("none");
}

void PoolGameManager::ClearGame() {
    // The shot of an ended game never reports into the next one.
    ResetShot();
    if (balls) balls->Clear();
    engine::World& world = gameObject().world();
    for (const auto& [number, ball] : netBalls)
        if (NetworkBall* live = ball.get()) world.Destroy(live->gameObject());
    netBalls.clear();
    networkCueBall.reset();
    DestroyCue();
    DestroyNetworkCue();
    counters.Reset();
}

void PoolGameManager::Play(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip && audio_) audio_->PlayOneShot(clip);
}

void PoolGameManager::PlayPocketSound() {
    Play(PoolSounds::Get().PocketDrop());
}

void PoolGameManager::PlayPoolBallHitSound(float power) {
    Play(PoolSounds::Get().Strike(power));
}

void PoolGameManager::PlayBallColisionSound(float impactSpeed) {
    Play(PoolSounds::Get().BallClick(impactSpeed));
}

void PoolGameManager::PlayImpact(const BallImpact& impact) {
    const PoolSounds& sounds = PoolSounds::Get();
    Play(impact.kind == BallImpact::Kind::Cushion ? sounds.CushionThud(impact.speed)
                                                  : sounds.BallClick(impact.speed));
}

}  // namespace Pool
