#pragma once
// Sizes and places on the pool table, in scene units (1 unit = 5 cm). The cloth's top is at
// y = 0, its long side along x. Everything in pool that needs a place on the table reads it here.
#include <array>

#include "Math.h"
#include "physics/Colliders.h"

namespace Pool::Table {

inline constexpr float kClothLength = 50.8f;  // along x
inline constexpr float kClothWidth = 25.4f;   // along z
inline constexpr float kHalfLength = kClothLength / 2.0f;
inline constexpr float kHalfWidth = kClothWidth / 2.0f;

inline constexpr float kBallRadius = 0.5715f;
inline constexpr float kBallDiameter = 2.0f * kBallRadius;
inline constexpr float kBallMass = 0.17f;

// The balls' physics: a break scatters the rack over the table and every ball rests within
// about ten seconds; the slowest strike still rolls the cue ball a quarter of the table. No
// drag and no rolling friction (both bend or stretch a path): the cloth's friction turns a
// struck ball's slide into a roll, and a steady rolling resistance brings it to rest.
inline constexpr float kBallDrag = 0.0f;
inline constexpr float kBallAngularDrag = 0.0f;
/// What the cloth takes from a rolling ball's speed each second (units/s²).
inline constexpr float kRollingDeceleration = 1.5f;
inline constexpr engine::PhysicsMaterial kBallMaterial{
    .friction = 0.2f, .rollingFriction = 0.0f, .bounciness = 0.9f};
inline constexpr engine::PhysicsMaterial kCushionMaterial{
    .friction = 0.2f, .rollingFriction = 0.0f, .bounciness = 0.75f};
/// The cloth never bounces a ball, however bouncy the ball is against other balls.
inline constexpr engine::PhysicsMaterial kClothMaterial{
    .friction = 0.5f,
    .rollingFriction = 0.0f,
    .bounciness = 0.0f,
    .bounceCombine = engine::BounceCombine::Minimum};
/// The scene's gravity (a third of a ball's true weight, 196 units/s²): heavy enough that the
/// cloth's friction turns a slide into a roll within a second, light enough that a resting
/// ball sits still on the cloth at a 0.02 s step.
inline constexpr engine::Vec3 kGravity{0.0f, -60.0f, 0.0f};

// The cushions stand on the cloth's edge; the wooden rails run outside them.
inline constexpr float kCushionHeight = 1.2f;
inline constexpr float kCushionThickness = 0.8f;
inline constexpr float kRailWidth = 2.0f;
inline constexpr float kRailHeight = 1.4f;

// The bed is a slab with a hole under each pocket; a dropped ball comes to rest in the hole
// on the catch floor, with its centre about a ball radius above kPocketDepth.
inline constexpr float kBedDepth = 1.6f;
inline constexpr float kPocketDepth = -1.0f;

// Corner holes are squares on the cloth's corners; side holes straddle the long cushions.
inline constexpr float kCornerHoleInside = 1.0f;   // from the corner into the cloth, both axes
inline constexpr float kCornerHoleOutside = 1.0f;  // from the corner out under the rails
inline constexpr float kSideHoleHalfLength = 0.9f;
inline constexpr float kSideHoleInside = 0.7f;
inline constexpr float kSideHoleOutside = 1.1f;

/// A ball counts as dropped within this squared distance of its pocket's point.
inline constexpr float kPocketMaxDistance = 1.0f;

struct HoleBounds {
    float minX, maxX, minZ, maxZ;
    engine::Vec3 Centre(float y) const { return {(minX + maxX) / 2.0f, y, (minZ + maxZ) / 2.0f}; }
};

/// The six holes: four corners, then the middles of the two long sides (z < 0 first).
inline constexpr std::array<HoleBounds, 6> kHoles{{
    {-kHalfLength - kCornerHoleOutside, -kHalfLength + kCornerHoleInside,
     -kHalfWidth - kCornerHoleOutside, -kHalfWidth + kCornerHoleInside},
    {kHalfLength - kCornerHoleInside, kHalfLength + kCornerHoleOutside,
     -kHalfWidth - kCornerHoleOutside, -kHalfWidth + kCornerHoleInside},
    {-kHalfLength - kCornerHoleOutside, -kHalfLength + kCornerHoleInside,
     kHalfWidth - kCornerHoleInside, kHalfWidth + kCornerHoleOutside},
    {kHalfLength - kCornerHoleInside, kHalfLength + kCornerHoleOutside,
     kHalfWidth - kCornerHoleInside, kHalfWidth + kCornerHoleOutside},
    {-kSideHoleHalfLength, kSideHoleHalfLength, -kHalfWidth - kSideHoleOutside,
     -kHalfWidth + kSideHoleInside},
    {-kSideHoleHalfLength, kSideHoleHalfLength, kHalfWidth - kSideHoleInside,
     kHalfWidth + kSideHoleOutside},
}};

/// Where each pocket's controller stands: the middle of its hole, down where a dropped ball
/// rests.
inline engine::Vec3 PocketPoint(int index) {
    return kHoles[static_cast<std::size_t>(index)].Centre(kPocketDepth);
}

/// The cue ball's spot, a quarter of the table from the left end.
inline constexpr engine::Vec3 kCueBallSpot{-kHalfLength / 2.0f, kBallRadius, 0.0f};
/// The rack's apex, a quarter of the table from the right end; the rows grow toward +x.
inline constexpr engine::Vec3 kRackApex{kHalfLength / 2.0f, kBallRadius, 0.0f};
/// Balls in the rack stand this far apart, centre to centre: a hair more than touching.
inline constexpr float kRackSpacing = kBallDiameter + 1e-3f;

/// Ball numbers in rack order, row by row from the apex (rows of 1 to 5): the black sits in
/// the middle of the third row, a solid and a stripe in the back corners.
inline constexpr std::array<int, 15> kRackOrder{1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 6, 13, 7, 14, 15};

/// The rack position of ball `number` (1 to 15).
engine::Vec3 RackPosition(int number);
/// Where ball `number` starts: the cue ball's spot for 0, its rack place for 1 to 15.
engine::Vec3 StartPosition(int number);

/// Whether a ball centre at `position` lies over the cloth, within the cushions.
bool OnCloth(const engine::Vec3& position);

inline constexpr const char* kBallTag = "Ball";
inline constexpr const char* kCushionTag = "Cushion";

/// The layer of cushions and object balls, which the aim sweep meets.
inline constexpr int kObstacleLayer = 9;
inline constexpr const char* kObstacleLayerName = "Obstacle";
/// Names the obstacle layer (the layer table is the program's; naming it again is harmless).
void DefineLayers();

}  // namespace Pool::Table
