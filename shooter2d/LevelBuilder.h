#pragma once
// The shooter's level as scene objects: a sky with far hills and clouds behind everything, the
// ground and the platforms, crates, a limit marker near each end and the two spawn points. The
// solid pieces are static boxes (no body), drawn with outlines, all below sorting order 0 so
// that gunners, bullets and effects draw over them.
#include <vector>

#include "Ref.h"
#include "shooter2d/LevelGeometry.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Shooter2D {

/// What the scene wires to the level: `GameManager`'s markers, the network manager's spawn
/// points (0 left, 1 right) and the camera's bounds.
struct ShooterLevel {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> ground;
    std::vector<engine::Ref<engine::GameObject>> platforms;
    std::vector<engine::Ref<engine::GameObject>> crates;
    /// Bare transforms: the fighter moves them to its own height as it runs, so the posts
    /// that show them are objects of their own.
    engine::Ref<engine::GameObject> minXPoint;
    engine::Ref<engine::GameObject> maxXPoint;
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    Level::Box bounds;
};

/// Builds the level under a root object named "ShooterLevel". It also names the ground layer.
ShooterLevel BuildLevel(engine::World& world);

}  // namespace Shooter2D
