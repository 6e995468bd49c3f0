#pragma once
// The shooter scene: the side-view level, the camera that follows this device's gunner, the
// screens, the gunner and label templates, and the network object (endpoint, manager, server).
// Objects carry the names of the fields and controls they serve, so scenarios and tests find
// them: the screens' ("btnPlay", "inputLogin", "btnNextAvatar", "left", "attack", ...),
// "ShooterLevel", and each gunner named after its player's id.

namespace engine {
class World;
}

namespace Shooter2D {

inline constexpr const char* kNetworkObject = "ShooterNetwork";
inline constexpr const char* kGameObject = "ShooterGame";

void BuildShooterScene(engine::World& world);

}  // namespace Shooter2D
