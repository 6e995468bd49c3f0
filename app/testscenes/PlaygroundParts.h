#pragma once
// The playground's pieces, one builder per part of the picture, and the helpers they share.
// The camera looks along +z from the front: the falling bodies are nearest, the humanoid row
// stands behind them and the 2D row stands on a backdrop at the back.
#include <string>

#include "Math.h"
#include "render/MeshData.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace lanarcade::playground {

constexpr float kPileZ = -4.5f;
constexpr float kHumanoidRowZ = 2.0f;
constexpr float kBackdropZ = 7.0f;

/// A text label in the world that faces the camera.
void AddLabel(engine::World& world, std::string text, const engine::Vec3& position,
              engine::Color colour);

/// Boxes and balls dropped onto the floor, and a ragdoll falling onto them.
void DropBodies(engine::World& world);
/// One humanoid per clip, in a row, each in the next look.
void AddHumanoidClipRow(engine::World& world);
/// The backdrop and one 2D figure per clip on it, each in its own colouring.
void AddFigure2DClipRow(engine::World& world);

}  // namespace lanarcade::playground
