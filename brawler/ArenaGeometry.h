#pragma once
// Sizes and places of the brawler's arena, in metres, y up. The floor's top is at y = 0 and
// its middle at the origin; the camera looks from -z towards +z. Everything that needs a place
// in the arena reads it here: the builder, the cameras and their tests.
#include <array>

#include "Math.h"

namespace GangFighter::Arena {

/// An axis-aligned box by its corners.
struct Box {
    engine::Vec3 min;
    engine::Vec3 max;
    constexpr engine::Vec3 Centre() const { return (min + max) * 0.5f; }
    constexpr engine::Vec3 Size() const { return max - min; }
};

/// A box standing on the floor (or on `base`) by the middle of its foot and its size.
constexpr Box Standing(float x, float z, engine::Vec3 size, float base = 0.0f) {
    return {{x - size.x * 0.5f, base, z - size.z * 0.5f},
            {x + size.x * 0.5f, base + size.y, z + size.z * 0.5f}};
}

// What the numbers are tuned for: the engine's humanoid, its walk and its reach.
inline constexpr float kFighterHeight = 1.8f;
inline constexpr float kFighterRadius = 0.35f;

inline constexpr float kFloorTop = 0.0f;
/// The walls' inner faces stand this far from the middle: a 30 × 30 floor.
inline constexpr float kHalfSize = 15.0f;
inline constexpr float kFloorDepth = 1.0f;
inline constexpr float kWallThickness = 1.0f;
/// Above a fighter's head, so they read as walls, and low enough for the camera to look over.
inline constexpr float kWallHeight = 2.2f;
/// How far the floor's collider reaches under the walls, so nothing slips out at the seam.
inline constexpr float kOuterHalfSize = kHalfSize + kWallThickness;

/// The four walls, north (+z), south, east (+x), west; north and south run the whole width.
inline constexpr std::array<Box, 4> kWalls{{
    {{-kOuterHalfSize, kFloorTop, kHalfSize}, {kOuterHalfSize, kWallHeight, kOuterHalfSize}},
    {{-kOuterHalfSize, kFloorTop, -kOuterHalfSize}, {kOuterHalfSize, kWallHeight, -kHalfSize}},
    {{kHalfSize, kFloorTop, -kHalfSize}, {kOuterHalfSize, kWallHeight, kHalfSize}},
    {{-kOuterHalfSize, kFloorTop, -kHalfSize}, {-kHalfSize, kWallHeight, kHalfSize}},
}};

/// Cover: a stack south of the middle and a crate north of it, each between the diagonals,
/// pairs and singles beyond the spawn points' sides, and a crate in two corners. Two on top of
/// others (stacks) are out of reach but block the view like cover. Crates touch each other or a
/// wall, or leave a gap of at least a metre and a half; the straight way between any two spawn
/// points stays open, so a fighter can walk from its spawn point to any other's.
inline constexpr std::array<Box, 13> kCrates{{
    Standing(0.0f, -4.0f, {2.2f, 1.6f, 2.2f}),
    Standing(0.2f, -4.2f, {1.2f, 1.2f, 1.2f}, 1.6f),
    Standing(0.0f, 5.2f, {1.6f, 1.6f, 1.6f}),
    Standing(-4.5f, -10.0f, {1.5f, 1.5f, 1.5f}),
    Standing(5.0f, -10.5f, {1.5f, 1.5f, 1.5f}),
    Standing(6.35f, -10.6f, {1.2f, 1.2f, 1.2f}),
    Standing(-11.5f, 2.0f, {1.6f, 1.6f, 1.6f}),
    Standing(11.5f, 2.5f, {1.6f, 1.6f, 1.6f}),
    Standing(-4.0f, 11.5f, {1.4f, 1.4f, 1.4f}),
    Standing(3.5f, 12.5f, {2.6f, 1.3f, 1.2f}),
    Standing(-14.2f, -14.2f, {1.6f, 1.6f, 1.6f}),
    Standing(14.2f, 14.2f, {1.6f, 1.6f, 1.6f}),
    Standing(14.2f, 14.2f, {1.0f, 1.0f, 1.0f}, 1.6f),
}};

/// Where a fighter's feet stand at each spawn point: just above the floor, so that it settles.
/// The southern pair is no nearer the south wall than the camera's offset allows, so the camera
/// starts inside its bounds from every one.
inline constexpr std::array<engine::Vec3, 4> kSpawnPoints{{
    {-8.5f, kFloorTop + 0.05f, -7.0f},
    {8.5f, kFloorTop + 0.05f, -7.0f},
    {-8.5f, kFloorTop + 0.05f, 9.0f},
    {8.5f, kFloorTop + 0.05f, 9.0f},
}};

/// The game camera: this far behind and above the fighter it follows, looking down this much
/// (degrees about x): near enough that a fighter reads well, steep enough that by the south
/// wall, where the camera stands still over the wall's top, the fighter below is still seen
/// over the wall. Its bounds lie over the walls' outer faces: it stands still on an axis where
/// its glide left it, half a metre or so behind the bound, and from any nearer bound a fighter
/// by the south wall would be under the camera, out of sight.
inline constexpr engine::Vec3 kCameraOffset{0.0f, 6.25f, -4.5f};
inline constexpr float kCameraPitch = 56.0f;
inline constexpr float kCameraFieldOfView = 60.0f;
/// A phone held upright still shows this much across (degrees).
inline constexpr float kCameraMinHorizontalView = 58.0f;
inline constexpr Box kCameraBounds{{-kOuterHalfSize, 2.0f, -kOuterHalfSize},
                                   {kOuterHalfSize, 20.0f, kOuterHalfSize}};

/// The lobby's view: a slow turn round a point above the arena's middle, from this far and
/// this high above that point, so the whole floor shows with sky over the far wall.
inline constexpr engine::Vec3 kLobbyCentre{0.0f, 2.0f, 0.5f};
inline constexpr float kLobbyRadius = 31.0f;
inline constexpr float kLobbyHeight = 10.0f;
inline constexpr float kLobbyDegreesPerSecond = 4.0f;
inline constexpr float kLobbyFieldOfView = 50.0f;
inline constexpr float kLobbyMinHorizontalView = 60.0f;

}  // namespace GangFighter::Arena
