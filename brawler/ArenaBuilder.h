#pragma once
// The brawler's arena as scene objects: a tiled 30 × 30 floor with spawn pads, stone walls
// with pillars round it, wooden crates for cover, grass, trees and floodlight towers outside,
// a sun and a fill light, the camera's bound markers and the lobby's slowly turning camera.
// The solid pieces are static colliders (no body) on the default layer.
#include <vector>

#include "Ref.h"
#include "Template.h"
#include "brawler/ArenaGeometry.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace GangFighter {

/// What the scene wires to the arena: the network manager's spawn points, camera bounds,
/// start marker and camera template, the screens' lobby camera.
struct BrawlerArena {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> floor;
    std::vector<engine::Ref<engine::GameObject>> walls;
    std::vector<engine::Ref<engine::GameObject>> crates;
    /// Bare places, in the order of Arena::kSpawnPoints.
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    /// Bare places whose position on their one axis bounds the game camera.
    engine::Ref<engine::GameObject> minPX;
    engine::Ref<engine::GameObject> maxPX;
    engine::Ref<engine::GameObject> minPY;
    engine::Ref<engine::GameObject> maxPY;
    engine::Ref<engine::GameObject> minPZ;
    engine::Ref<engine::GameObject> maxPZ;
    /// Where the game camera's template stands: behind and above the first spawn point.
    engine::Ref<engine::GameObject> inicialCamPos;
    engine::Ref<engine::GameObject> sun;
    engine::Ref<engine::GameObject> fill;
    /// The menus' camera, turning slowly round the arena; switched off when the game starts.
    engine::Ref<engine::GameObject> lobbyCamera;
    /// The game camera's template (CameraFollowTemplate), to be made at inicialCamPos.
    engine::Template camFollowPref;
};

/// Builds the arena under a root object named "BrawlerArena" and makes sure the scene has
/// its 3D physics.
BrawlerArena BuildArena(engine::World& world);

}  // namespace GangFighter
