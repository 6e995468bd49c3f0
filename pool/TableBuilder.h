#pragma once
// The pool table as scene objects: green cloth on a bed with a hole under each pocket, the
// cushions (on the obstacle layer) that keep the balls on the cloth, wooden rails, six
// pockets with their controllers, the spots. Static; the balls come from their templates.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Pool {

/// Builds the table under a root object named "PoolTable" and returns it. It also names the
/// obstacle layer and gives the scene's physics the gravity the balls are tuned for.
engine::GameObject& BuildTable(engine::World& world);

}  // namespace Pool
