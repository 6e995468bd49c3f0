#include "brawler/ArenaBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "brawler/CameraFollow.h"
#include "controls/OrbitCamera.h"
#include "physics/Colliders.h"
#include "physics/PhysicsWorld3D.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/ShapeObject.h"

namespace GangFighter {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using namespace Arena;

const Color kSky = Color::Rgb(142, 190, 232);
const Color kGrass = Color::Rgb(92, 138, 74);
const Color kTileLight = Color::Rgb(216, 194, 152);
const Color kTileDark = Color::Rgb(188, 162, 120);
const Color kLine = Color::Rgb(240, 232, 214);
const Color kPad = Color::Rgb(186, 92, 58);
const Color kWall = Color::Rgb(162, 148, 130);
const Color kWallBase = Color::Rgb(118, 106, 94);
const Color kWallCap = Color::Rgb(206, 198, 184);
const Color kPillar = Color::Rgb(140, 126, 110);
const Color kCrate = Color::Rgb(184, 128, 70);
const Color kCrateFrame = Color::Rgb(116, 74, 38);
const Color kTrunk = Color::Rgb(104, 72, 46);
const Color kLeaves = Color::Rgb(58, 112, 60);
const Color kTower = Color::Rgb(70, 74, 82);
const Color kLamp = Color::Rgb(255, 244, 206);

constexpr float kTile = 2.5f;
constexpr float kLineWidth = 0.12f;
/// Raised pieces of the floor's drawing stand this much apart, so depth never mixes them.
constexpr float kLayer = 0.01f;

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& localPosition) {
    GameObject& object = parent.world().CreateObject(name, &parent.transform());
    object.transform().localPosition = localPosition;
    return object;
}

void Look(GameObject& parent, const std::string& name, MeshShape shape, const Color& colour,
          const Vec3& localPosition, const Vec3& size) {
    engine::CreateShapeObject(parent.world(), name, shape, colour, localPosition, size,
                              &parent.transform());
}

// A static box collider over `box`, on an object of its own under `parent`; its look is left
// to the caller, relative to the box's centre.
GameObject& SolidBox(GameObject& parent, const std::string& name, const Box& box) {
    GameObject& object = Child(parent, name, box.Centre());
    object.AddComponent<engine::BoxCollider>().size = box.Size();
    return object;
}

GameObject& BuildFloor(GameObject& root) {
    const Box ground{{-kOuterHalfSize, kFloorTop - kFloorDepth, -kOuterHalfSize},
                     {kOuterHalfSize, kFloorTop, kOuterHalfSize}};
    GameObject& floor = SolidBox(root, "Floor", ground);
    floor.tag = "Floor";
    // The drawing sits on the collider's top, in the floor's own frame.
    GameObject& look = Child(floor, "FloorLook", {0.0f, kFloorTop - ground.Centre().y, 0.0f});
    const int tiles = static_cast<int>(std::lround(2.0f * kHalfSize / kTile));
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            const float x = -kHalfSize + kTile * (static_cast<float>(i) + 0.5f);
            const float z = -kHalfSize + kTile * (static_cast<float>(j) + 0.5f);
            Look(look, "Tile" + std::to_string(i * tiles + j), MeshShape::Plane,
                 (i + j) % 2 == 0 ? kTileLight : kTileDark, {x, 0.0f, z}, {kTile, 1.0f, kTile});
        }
    // A painted border a tile's width inside the walls, and a line across the middle.
    const float edge = kHalfSize - kTile;
    const float length = 2.0f * edge + kLineWidth;
    for (const float side : {-1.0f, 1.0f}) {
        Look(look, side < 0 ? "LineSouth" : "LineNorth", MeshShape::Box, kLine,
             {0.0f, kLayer * 0.5f, side * edge}, {length, kLayer, kLineWidth});
        Look(look, side < 0 ? "LineWest" : "LineEast", MeshShape::Box, kLine,
             {side * edge, kLayer * 0.5f, 0.0f}, {kLineWidth, kLayer, length});
    }
    Look(look, "LineMiddle", MeshShape::Box, kLine, {0.0f, kLayer * 0.5f, 0.0f},
         {length, kLayer, kLineWidth});
    // A pad at each spawn point: a ring of line paint round a coloured disc.
    for (std::size_t i = 0; i < kSpawnPoints.size(); ++i) {
        const Vec3 at{kSpawnPoints[i].x, 0.0f, kSpawnPoints[i].z};
        Look(look, "PadRing" + std::to_string(i), MeshShape::Cylinder, kLine,
             at + Vec3(0.0f, kLayer * 0.5f, 0.0f), {1.9f, kLayer * 0.5f, 1.9f});
        Look(look, "Pad" + std::to_string(i), MeshShape::Cylinder, kPad,
             at + Vec3(0.0f, kLayer, 0.0f), {1.6f, kLayer, 1.6f});
    }
    return floor;
}

void BuildWalls(GameObject& root, BrawlerArena& arena) {
    static constexpr std::array<const char*, 4> kNames{"WallNorth", "WallSouth", "WallEast",
                                                       "WallWest"};
    constexpr float kBaseHeight = 0.35f;
    constexpr float kCapHeight = 0.16f;
    constexpr float kCapOverhang = 0.08f;
    constexpr float kProud = 0.04f;  // the base stands this much off the face
    for (std::size_t i = 0; i < kWalls.size(); ++i) {
        const Box& box = kWalls[i];
        GameObject& wall = SolidBox(root, kNames[i], box);
        wall.tag = "Wall";
        const Vec3 size = box.Size();
        Look(wall, "Stone", MeshShape::Box, kWall, {0.0f, 0.0f, 0.0f}, size);
        Look(wall, "Base", MeshShape::Box, kWallBase, {0.0f, (kBaseHeight - size.y) * 0.5f, 0.0f},
             {size.x + 2.0f * kProud, kBaseHeight, size.z + 2.0f * kProud});
        Look(wall, "Cap", MeshShape::Box, kWallCap, {0.0f, (size.y + kCapHeight) * 0.5f, 0.0f},
             {size.x + 2.0f * kCapOverhang, kCapHeight, size.z + 2.0f * kCapOverhang});
        arena.walls.emplace_back(wall);
    }
    // Pillars along the walls, in the corners and between, standing a little into the arena.
    constexpr float kPillarSize = 1.4f;
    constexpr float kPillarHeight = kWallHeight + 0.55f;
    const float line = kHalfSize + kWallThickness * 0.5f;
    GameObject& pillars = Child(root, "Pillars", {0.0f, 0.0f, 0.0f});
    int n = 0;
    const auto pillar = [&](float x, float z) {
        GameObject& p = Child(pillars, "Pillar" + std::to_string(n++), {x, 0.0f, z});
        auto& collider = p.AddComponent<engine::BoxCollider>();
        collider.size = {kPillarSize, kPillarHeight, kPillarSize};
        collider.center = {0.0f, kPillarHeight * 0.5f, 0.0f};
        Look(p, "Stone", MeshShape::Box, kPillar, {0.0f, kPillarHeight * 0.5f, 0.0f},
             {kPillarSize, kPillarHeight, kPillarSize});
        Look(p, "Cap", MeshShape::Box, kWallCap, {0.0f, kPillarHeight + 0.1f, 0.0f},
             {kPillarSize + 0.16f, 0.2f, kPillarSize + 0.16f});
    };
    for (const float a : {-1.0f, 1.0f})
        for (const float b : {-1.0f, 1.0f}) pillar(a * line, b * line);
    for (const float side : {-1.0f, 1.0f})
        for (const float along : {-kHalfSize * 0.5f, 0.0f, kHalfSize * 0.5f}) {
            pillar(side * line, along);
            pillar(along, side * line);
        }
}

// A wooden crate: planks between a dark frame along its twelve edges, the frame standing a
// little proud so that depth never mixes the two.
void CrateLook(GameObject& crate, const Vec3& size) {
    constexpr float kBeam = 0.1f;
    constexpr float kProud = 0.015f;
    Look(crate, "Planks", MeshShape::Box, kCrate, {0.0f, 0.0f, 0.0f}, size);
    const Vec3 half = size * 0.5f;
    const Vec3 outer = half + Vec3(kProud - kBeam * 0.5f);
    int n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        for (const float sa : {-1.0f, 1.0f})
            for (const float sb : {-1.0f, 1.0f}) {
                Vec3 at(0.0f);
                at[a] = sa * outer[a];
                at[b] = sb * outer[b];
                Vec3 beam(kBeam);
                beam[axis] = size[axis] + 2.0f * kProud;
                Look(crate, "Frame" + std::to_string(n++), MeshShape::Box, kCrateFrame, at, beam);
            }
    }
}

void BuildCrates(GameObject& root, BrawlerArena& arena) {
    for (std::size_t i = 0; i < kCrates.size(); ++i) {
        GameObject& crate = SolidBox(root, "Crate" + std::to_string(i), kCrates[i]);
        crate.tag = "Crate";
        CrateLook(crate, kCrates[i].Size());
        arena.crates.emplace_back(crate);
    }
}

// What lies outside the walls: grass to the horizon, a ring of trees and a floodlight tower
// behind each corner. It only draws.
void BuildSurroundings(GameObject& root) {
    GameObject& outside = Child(root, "Surroundings", {0.0f, 0.0f, 0.0f});
    Look(outside, "Grass", MeshShape::Plane, kGrass, {0.0f, kFloorTop - 0.02f, 0.0f},
         {400.0f, 1.0f, 400.0f});
    constexpr int kTrees = 18;
    for (int i = 0; i < kTrees; ++i) {
        const float turn = glm::radians(360.0f * static_cast<float>(i) / kTrees + 7.0f);
        const float distance = 25.0f + 4.0f * static_cast<float>((i * 7) % 3);
        const float size = 2.6f + 0.5f * static_cast<float>((i * 5) % 4);
        GameObject& tree = Child(outside, "Tree" + std::to_string(i),
                                 {std::sin(turn) * distance, 0.0f, std::cos(turn) * distance});
        Look(tree, "Trunk", MeshShape::Cylinder, kTrunk, {0.0f, 1.0f, 0.0f}, {0.45f, 1.0f, 0.45f});
        Look(tree, "Crown", MeshShape::Sphere, kLeaves, {0.0f, 1.6f + size * 0.45f, 0.0f},
             {size, size * 1.15f, size});
    }
    constexpr float kTowerHeight = 10.0f;
    const float corner = kOuterHalfSize + 2.5f;
    int n = 0;
    for (const float a : {-1.0f, 1.0f})
        for (const float b : {-1.0f, 1.0f}) {
            GameObject& tower =
                Child(outside, "Floodlight" + std::to_string(n++), {a * corner, 0.0f, b * corner});
            Look(tower, "Pole", MeshShape::Cylinder, kTower, {0.0f, kTowerHeight * 0.5f, 0.0f},
                 {0.35f, kTowerHeight * 0.5f, 0.35f});
            GameObject& head = Child(tower, "Head", {0.0f, kTowerHeight, 0.0f});
            // Turned to face the arena's middle.
            head.transform().localRotation =
                engine::Euler(0.0f, glm::degrees(std::atan2(-a, -b)), 0.0f);
            Look(head, "Frame", MeshShape::Box, kTower, {0.0f, 0.0f, 0.0f}, {2.2f, 1.2f, 0.4f});
            Look(head, "Lamps", MeshShape::Box, kLamp, {0.0f, 0.0f, 0.21f}, {1.9f, 0.9f, 0.02f});
        }
}

void BuildLights(GameObject& root, BrawlerArena& arena) {
    GameObject& sun = Child(root, "Sun", {0.0f, 20.0f, 0.0f});
    sun.transform().localRotation = engine::Euler(52.0f, 28.0f, 0.0f);
    auto& sunLight = sun.AddComponent<engine::Light>();
    sunLight.color = Color::Rgb(255, 244, 226);
    sunLight.intensity = 0.72f;
    sunLight.ambient = Color::Rgb(100, 102, 112);
    arena.sun = sun;
    // Low from the other side, so the faces the sun misses still show their shape.
    GameObject& fill = Child(root, "Fill", {0.0f, 20.0f, 0.0f});
    fill.transform().localRotation = engine::Euler(10.0f, -56.0f, 0.0f);
    auto& fillLight = fill.AddComponent<engine::Light>();
    fillLight.color = Color::Rgb(190, 205, 240);
    fillLight.intensity = 0.45f;
    fillLight.fill = true;
    arena.fill = fill;
}

void BuildMarkers(GameObject& root, BrawlerArena& arena) {
    for (std::size_t i = 0; i < kSpawnPoints.size(); ++i)
        arena.spawnPoints.emplace_back(
            Child(root, "SpawnPoint" + std::to_string(i), kSpawnPoints[i]));
    const Vec3 start = kSpawnPoints[0] + kCameraOffset;
    const Vec3 low = kCameraBounds.min;
    const Vec3 high = kCameraBounds.max;
    // Each marker counts on its own axis only; the others are the start's, to read in a dump.
    arena.minPX = Child(root, "minPX", {low.x, start.y, start.z});
    arena.maxPX = Child(root, "maxPX", {high.x, start.y, start.z});
    arena.minPY = Child(root, "minPY", {start.x, low.y, start.z});
    arena.maxPY = Child(root, "maxPY", {start.x, high.y, start.z});
    arena.minPZ = Child(root, "minPZ", {start.x, start.y, low.z});
    arena.maxPZ = Child(root, "maxPZ", {start.x, start.y, high.z});
    GameObject& camPos = Child(root, "inicialCamPos", start);
    camPos.transform().localRotation = engine::Euler(kCameraPitch, 0.0f, 0.0f);
    arena.inicialCamPos = camPos;
    arena.camFollowPref =
        CameraFollowTemplate({kCameraOffset, engine::Euler(kCameraPitch, 0.0f, 0.0f),
                              kCameraFieldOfView, kCameraMinHorizontalView, kSky});
}

void BuildLobbyCamera(engine::World& world, BrawlerArena& arena) {
    GameObject& object = world.CreateObject("LobbyCamera");
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = kLobbyFieldOfView;
    camera.minHorizontalFieldOfView = kLobbyMinHorizontalView;
    camera.backgroundColor = kSky;
    auto& orbit = object.AddComponent<engine::OrbitCamera>();
    orbit.centre = kLobbyCentre;
    orbit.radius = kLobbyRadius;
    orbit.height = kLobbyHeight;
    orbit.degreesPerSecond = kLobbyDegreesPerSecond;
    orbit.angle = 20.0f;
    orbit.Place();
    arena.lobbyCamera = object;
}

}  // namespace

BrawlerArena BuildArena(engine::World& world) {
    world.services().Get<engine::PhysicsWorld3D>();
    BrawlerArena arena;
    GameObject& root = world.CreateObject("BrawlerArena");
    arena.root = root;
    arena.floor = BuildFloor(root);
    BuildWalls(root, arena);
    BuildCrates(root, arena);
    BuildSurroundings(root);
    BuildLights(root, arena);
    BuildMarkers(root, arena);
    BuildLobbyCamera(world, arena);
    return arena;
}

}  // namespace GangFighter
