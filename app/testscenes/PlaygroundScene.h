#pragma once
// The physics and figure playground: boxes, balls and a ragdoll falling onto a floor, every
// humanoid clip side by side, and every 2D figure clip on a backdrop, all under one camera.
// The back key (Escape) ends it.

namespace engine {
class World;
}

namespace lanarcade {

void BuildPlaygroundScene(engine::World& world);

}  // namespace lanarcade
