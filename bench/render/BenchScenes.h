#pragma once

namespace engine {
class World;
}

namespace engine::bench {

// A menu screen of game cards, buttons, texts, a slider and an input field: what a
// UI-only frame costs.
void BuildMenuScene(World& world);

// A lit 3D scene of `meshes` mesh renderers of every shape and `labels` 3D text labels.
void BuildMeshScene(World& world, int meshes, int labels);

}  // namespace engine::bench
