#pragma once
// Sizes and places of the shooter's level, in scene units (a gunner is about 2 tall), side
// view with x to the right and y up. The ground's top is at y = 0. Everything that needs a
// place in the level reads it here: the builder, the camera and their tests.
#include <array>

#include "Math.h"

namespace Shooter2D::Level {

/// An axis-aligned box by its corners.
struct Box {
    engine::Vec2 min;
    engine::Vec2 max;
    engine::Vec2 Centre() const { return (min + max) * 0.5f; }
    engine::Vec2 Size() const { return max - min; }
};

// What the level's numbers are tuned for: a gunner about this tall and wide, whose jump
// rises about this high and carries it about this far sideways at its running speed.
inline constexpr float kGunnerHeight = 2.0f;
inline constexpr float kGunnerWidth = 0.8f;
inline constexpr float kJumpHeight = 2.0f;
inline constexpr float kJumpReach = 2.5f;
/// Where a gunner's gun is above its feet: the height shots fly at from a standing gunner.
inline constexpr float kShotHeight = 1.2f;

inline constexpr float kGroundTop = 0.0f;
inline constexpr Box kGround{{-21.0f, -3.0f}, {21.0f, kGroundTop}};

inline constexpr float kPlatformThickness = 0.4f;
/// Mirror pairs from the left, then the middle. Each is reached from a crate or a lower
/// platform beside it, and those over the ground leave a standing gunner room below.
inline constexpr std::array<Box, 5> kPlatforms{{
    {{-14.5f, 4.1f}, {-11.5f, 4.5f}},
    {{11.5f, 4.1f}, {14.5f, 4.5f}},
    {{-9.5f, 2.3f}, {-5.0f, 2.7f}},
    {{5.0f, 2.3f}, {9.5f, 2.7f}},
    {{-3.0f, 4.0f}, {3.0f, 4.4f}},
}};

inline constexpr float kCrateSize = 1.0f;
inline constexpr float kSmallCrateSize = 0.8f;
/// Steps up to the low platforms stand on the ground, below the shots' height; the stacks of
/// small crates at the ends of the middle platform rise above it and give cover up there.
inline constexpr std::array<Box, 6> kCrates{{
    {{-11.0f, kGroundTop}, {-11.0f + kCrateSize, kGroundTop + kCrateSize}},
    {{11.0f - kCrateSize, kGroundTop}, {11.0f, kGroundTop + kCrateSize}},
    {{-3.0f, 4.4f}, {-3.0f + kSmallCrateSize, 4.4f + kSmallCrateSize}},
    {{-3.0f, 4.4f + kSmallCrateSize}, {-3.0f + kSmallCrateSize, 4.4f + 2.0f * kSmallCrateSize}},
    {{3.0f - kSmallCrateSize, 4.4f}, {3.0f, 4.4f + kSmallCrateSize}},
    {{3.0f - kSmallCrateSize, 4.4f + kSmallCrateSize}, {3.0f, 4.4f + 2.0f * kSmallCrateSize}},
}};

/// The limit markers' x: a gunner stops short of them and a bullet past them ends.
inline constexpr float kMinX = -19.5f;
inline constexpr float kMaxX = 19.5f;

/// Where a gunner's feet stand at spawn point 0 (left) and 1 (right): just above the ground,
/// so that it settles onto it.
inline constexpr std::array<engine::Vec2, 2> kSpawnPoints{{
    {-16.0f, kGroundTop + 0.05f},
    {16.0f, kGroundTop + 0.05f},
}};

/// What a camera may show: the ground's width, from its bottom up to high sky.
inline constexpr Box kBounds{{kGround.min.x, kGround.min.y}, {kGround.max.x, 15.0f}};

/// Where the lobby's view looks: the middle of the level, a little above the ground.
inline constexpr engine::Vec2 kLobbyCentre{0.0f, 3.5f};

}  // namespace Shooter2D::Level
