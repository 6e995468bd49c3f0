#include "shooter2d/ShooterScene.h"

#include <string>
#include <string_view>

#include "GameObject.h"
#include "UDPComponent.h"
#include "World.h"
#include "input/SceneButtons.h"
#include "shooter2d/FighterLink.h"
#include "shooter2d/GameManager.h"
#include "shooter2d/Gun.h"
#include "shooter2d/GunnerTemplates.h"
#include "shooter2d/Gunners.h"
#include "shooter2d/LevelBuilder.h"
#include "shooter2d/Player2DManager.h"
#include "shooter2d/ShooterCamera.h"
#include "shooter2d/ShooterCanvasManager.h"
#include "shooter2d/ShooterNetworkManager.h"
#include "shooter2d/ShooterScreens.h"
#include "shooter2d/ShooterServer.h"

namespace Shooter2D {
namespace {

ShooterNetworkManager* Network() {
    return ShooterNetworkManager::instance.get();
}

ShooterCanvasManager* Screens() {
    return ShooterCanvasManager::instance.get();
}

Player2DManager* LocalGunner() {
    ShooterNetworkManager* network = Network();
    engine::GameObject* own = network ? network->myPlayer.get() : nullptr;
    return own ? own->GetComponent<Player2DManager>() : nullptr;
}

// What the gunners and the screens report goes to the network manager and the screens.
void JoinSeams(engine::World& world, ShooterCanvasManager& screens) {
    FighterLink& link = FighterLink::Of(world);
    link.emitPosAndRot = [](std::string_view text) {
        if (ShooterNetworkManager* network = Network()) network->EmitPosAndRot(text);
    };
    link.emitAnimation = [](std::string_view trigger) {
        if (ShooterNetworkManager* network = Network()) network->EmitAnimation(trigger);
    };
    link.emitJump = [] {
        if (ShooterNetworkManager* network = Network()) network->EmitJump();
    };
    link.emitPlayerDamage = [](std::string_view target) {
        if (ShooterNetworkManager* network = Network()) network->EmitPlayerDamage(target);
    };
    link.onLocalHit = [](std::string_view, engine::Vec2) {
        if (ShooterCanvasManager* s = Screens()) s->ShowHitMarker();
    };

    screens.onPlay = [] {
        if (ShooterNetworkManager* network = Network()) network->EmitJoinGame();
    };
    screens.ammoLeft = [] {
        const Player2DManager* gunner = LocalGunner();
        const Gun* gun = gunner ? gunner->gameObject().GetComponentInChildren<Gun>() : nullptr;
        return gun ? gun->GetAmmo() : ShooterCanvasManager::kFullAmmo;
    };
    screens.SetPadKeyTarget([](std::string_view key, bool down) {
        Player2DManager* gunner = LocalGunner();
        if (!gunner) return;  // in the lobby a press passes no key
        if (down) {
            gunner->EnableKey(key);
        } else {
            gunner->DisableKey(key);
        }
    });
}

}  // namespace

void BuildShooterScene(engine::World& world) {
    world.BeginBuild();
    const ShooterLevel level = BuildLevel(world);
    ShooterCamera& camera = CreateShooterCamera(world, level.bounds);
    ShooterCanvasManager& screens = BuildShooterScreens(world);

    engine::GameObject& game = world.CreateObject(kGameObject);
    auto& limits = game.AddComponent<GameManager>();
    limits.minXPoint = level.minXPoint;
    limits.maxXPoint = level.maxXPoint;
    // A bullet that falls below the ground's slab has left the level.
    engine::GameObject& groundLimit = world.CreateObject("GroundLimit");
    groundLimit.transform().localPosition = {0.0f, Level::kGround.min.y, 0.0f};
    limits.groundLimit = groundLimit;
    // This scene's jump: J and the pad's south button (Space shoots here).
    engine::BindSceneButton(world, "Jump", {"j", "joystick button 0"});

    // The endpoint comes last: at quit its own step closes the sockets after the manager has
    // sent its leave message.
    engine::GameObject& network = world.CreateObject(kNetworkObject);
    auto& manager = network.AddComponent<ShooterNetworkManager>();
    auto& server = network.AddComponent<ShooterServer>();
    network.AddComponent<UDPComponent>();
    for (int avatar = 0; avatar < kGunnerCount; ++avatar) {
        manager.localPlayerTemplates.push_back(GunnerTemplate(avatar, true));
        manager.networkPlayerTemplates.push_back(GunnerTemplate(avatar, false));
    }
    manager.txtPlayerNamePref = PlayerNameTemplate();
    for (const engine::Ref<engine::GameObject>& point : level.spawnPoints)
        if (point) manager.spawnPoints.push_back(point->transform().position());
    manager.cameraFollow = camera;

    server.showAlert = [](const std::string& text) {
        if (ShooterCanvasManager* s = Screens()) s->ShowAlertDialog(text);
    };
    server.serverFoundElsewhere = [] {
        const ShooterNetworkManager* n = Network();
        return n && n->serverFound;
    };
    JoinSeams(world, screens);
    world.EndBuild();
}

}  // namespace Shooter2D
