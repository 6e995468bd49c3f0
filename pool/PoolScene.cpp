#include "pool/PoolScene.h"

#include <string>
#include <string_view>

#include "GameObject.h"
#include "UDPComponent.h"
#include "World.h"
#include "audio/AudioSource.h"
#include "pool/CueController.h"
#include "pool/CustomSliderEvent.h"
#include "pool/PoolCanvasManager.h"
#include "pool/PoolGameManager.h"
#include "pool/PoolNetworkManager.h"
#include "pool/PoolScreens.h"
#include "pool/PoolServer.h"
#include "pool/PoolTheme.h"
#include "pool/TableBalls.h"
#include "pool/TableBuilder.h"
#include "pool/TableCamera.h"
#include "render/Camera.h"
#include "render/Light.h"

namespace Pool {
namespace {

void BuildCameraAndLight(engine::World& world) {
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = kTheme.background;
    camera.farClipPlane = 200.0f;
    cameraObject.AddComponent<TableCamera>();

    engine::GameObject& light = world.CreateObject("Directional Light");
    light.transform().localRotation = engine::Euler(70.0f, -20.0f, 0.0f);
    light.AddComponent<engine::Light>();
}

// What the table and the screens report goes to the game flow and the network manager.
void JoinSeams(engine::World& world, PoolCanvasManager& screens) {
    TableBalls& table = world.services().Get<TableBalls>();
    table.gameStarted = [] {
        const PoolNetworkManager* network = PoolNetworkManager::instance.get();
        return network && network->startedGame;
    };
    table.ballMoved = [](int ball, const engine::Vec3& position, const engine::Quat& rotation) {
        if (PoolNetworkManager* network = PoolNetworkManager::instance.get())
            network->EmitBallPosition(ball, position, rotation);
    };
    table.ballPocketed = [](int ball) {
        if (PoolGameManager* game = PoolGameManager::instance.get()) {
            game->BallPocketed(ball);
            game->PlayPocketSound();
        }
    };
    table.impact = [](const BallImpact& impact) {
        PoolGameManager* game = PoolGameManager::instance.get();
        if (!game) return;
        // The mirrored cue ball hears a touch without a speed: a click of middle loudness.
        if (impact.speed <= 0.0f) {
            game->PlayBallColisionSound();
        } else {
            game->PlayImpact(impact);
        }
    };
    table.failure = [](std::string_view what) {
        if (PoolCanvasManager* s = PoolCanvasManager::instance.get()) s->ShowLog(std::string(what));
    };

    screens.onPlay = [] {
        if (PoolNetworkManager* network = PoolNetworkManager::instance.get())
            network->EmitJoinGame();
    };
    screens.onConcede = [] {
        if (PoolNetworkManager* network = PoolNetworkManager::instance.get())
            network->EmitGameOver();
    };
    if (CustomSliderEvent* power = screens.powerSliderEvent.get()) {
        power->releaseCueStrike = [] {
            if (PoolGameManager* game = PoolGameManager::instance.get()) game->ReleaseCueStrike();
        };
    }
}

}  // namespace

void BuildPoolScene(engine::World& world) {
    world.BeginBuild();
    BuildTable(world);
    BuildCameraAndLight(world);
    PoolCanvasManager& screens = BuildPoolScreens(world);

    engine::GameObject& game = world.CreateObject(kGameObject);
    game.AddComponent<engine::AudioSource>();
    auto& flow = game.AddComponent<PoolGameManager>();
    flow.cuePref = CueTemplate(false);
    flow.networkCuePref = CueTemplate(true);

    // The endpoint comes last: at quit its own step closes the sockets after the manager has
    // sent its leave message.
    engine::GameObject& network = world.CreateObject(kNetworkObject);
    network.AddComponent<PoolNetworkManager>();
    auto& server = network.AddComponent<PoolServerModule::PoolServer>();
    network.AddComponent<UDPComponent>();
    server.sharedCounters = [] {
        PoolGameManager* flowNow = PoolGameManager::instance.get();
        return flowNow ? &flowNow->counters : nullptr;
    };
    server.showAlert = [](const std::string& text) {
        if (PoolCanvasManager* s = PoolCanvasManager::instance.get()) s->ShowAlertDialog(text);
    };
    JoinSeams(world, screens);
    world.EndBuild();
}

}  // namespace Pool
