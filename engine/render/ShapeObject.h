#pragma once
// A scene object that shows one lit built-in shape: the building block of scenes drawn in code.
#include <string>

#include "Math.h"
#include "render/MeshData.h"

namespace engine {

class GameObject;
class Transform;
class World;

/// A new object named `name` under `parent` (none: the scene's root) at a local position and
/// scale, drawing `shape` lit in `colour`.
GameObject& CreateShapeObject(World& world, std::string name, MeshShape shape, Color colour,
                              const Vec3& localPosition, const Vec3& localScale,
                              Transform* parent = nullptr);

}  // namespace engine
