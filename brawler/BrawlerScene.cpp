#include "brawler/BrawlerScene.h"

#include <string>
#include <string_view>

#include "GameObject.h"
#include "Transform.h"
#include "UDPComponent.h"
#include "World.h"
#include "brawler/ArenaBuilder.h"
#include "brawler/BrawlerCanvasManager.h"
#include "brawler/BrawlerLink.h"
#include "brawler/BrawlerNetworkManager.h"
#include "brawler/BrawlerScreens.h"
#include "brawler/BrawlerServer.h"
#include "brawler/BrawlerSounds.h"
#include "brawler/CameraFollow.h"
#include "brawler/FighterTemplates.h"
#include "brawler/PlayerController.h"

namespace GangFighter {
namespace {

NetworkManager* Network() {
    return NetworkManager::instance.get();
}

CanvasManager* Screens() {
    return CanvasManager::instance.get();
}

CameraFollow* GameCamera() {
    const NetworkManager* network = Network();
    engine::GameObject* camera = network ? network->camFollow.get() : nullptr;
    return camera ? camera->GetComponent<CameraFollow>() : nullptr;
}

// What the fighters report goes to the network manager, the screens and the camera.
void JoinFighters(engine::World& world) {
    BrawlerLink& link = BrawlerLink::Of(world);
    link.emitPosAndRot = [](const engine::Vec3& position, const engine::Quat& rotation) {
        if (NetworkManager* network = Network()) network->EmitPosAndRot(position, rotation);
    };
    link.emitAnimation = [](std::string_view command) {
        if (NetworkManager* network = Network()) network->EmitAnimation(command);
    };
    link.emitDamage = [](std::string_view attacker, std::string_view target) {
        if (NetworkManager* network = Network()) network->EmitDamage(attacker, target);
    };
    link.showOwnHealth = [](int health, int maxHealth) {
        if (CanvasManager* screens = Screens()) screens->ShowHealth(health, maxHealth);
    };
    link.onOwnHit = [] {
        if (CanvasManager* screens = Screens()) screens->ShowDamageFlash();
    };
    link.followTarget = [](engine::Transform& target) {
        if (CameraFollow* camera = GameCamera()) camera->SetTarget(&target.gameObject());
    };
}

void JoinScreens(CanvasManager& screens) {
    screens.onStartServer = [] {
        if (GangServer::UDPServer* server = GangServer::UDPServer::instance.get())
            server->CreateServer();
    };
    screens.onJoin = [] {
        if (NetworkManager* network = Network()) network->EmitJoin();
    };
    screens.onToggleView = [] {
        if (CameraFollow* camera = GameCamera()) camera->TogglePerspective();
    };
    screens.onClick = [] {
        if (CanvasManager* s = Screens()) s->PlayAudio(BrawlerSounds::Get().Click());
    };
}

void JoinServer(GangServer::UDPServer& server) {
    server.showAlert = [](const std::string& text) {
        if (CanvasManager* screens = Screens()) screens->ShowAlertDialog(text);
    };
    server.serverFoundElsewhere = [] {
        const NetworkManager* network = Network();
        return network && network->serverFound;
    };
    server.copyHostNameToLogin = [] {
        CanvasManager* screens = Screens();
        if (screens && screens->inputHostName && screens->inputLogin)
            screens->inputLogin->text = screens->inputHostName->text;
    };
    server.emitJoin = [] {
        if (NetworkManager* network = Network()) network->EmitJoin();
    };
    server.ownPlayerId = [] {
        const NetworkManager* network = Network();
        return network ? network->myId : std::string();
    };
}

}  // namespace

void BuildBrawlerScene(engine::World& world) {
    world.BeginBuild();
    const BrawlerArena arena = BuildArena(world);
    CanvasManager& screens = BuildBrawlerScreens(world);
    screens.lobbyCamera = arena.lobbyCamera;
    BindFighterButtons(world);

    // The endpoint comes last: at quit its own step closes the sockets after the manager has
    // sent its leave message.
    engine::GameObject& network = world.CreateObject(kNetworkObject);
    auto& manager = network.AddComponent<NetworkManager>();
    auto& server = network.AddComponent<GangServer::UDPServer>();
    network.AddComponent<UDPComponent>();
    manager.playerPref = FighterTemplate();
    manager.camFollowPref = arena.camFollowPref;
    for (const engine::Ref<engine::GameObject>& point : arena.spawnPoints)
        if (point) manager.spawnPoints.push_back(point->transform().position());
    manager.minPX = arena.minPX;
    manager.maxPX = arena.maxPX;
    manager.minPY = arena.minPY;
    manager.maxPY = arena.maxPY;
    manager.minPZ = arena.minPZ;
    manager.maxPZ = arena.maxPZ;
    manager.inicialCamPos = arena.inicialCamPos;

    JoinFighters(world);
    JoinScreens(screens);
    JoinServer(server);
    world.EndBuild();
}

}  // namespace GangFighter
