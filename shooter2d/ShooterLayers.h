#pragma once
// The shooter's layers. Level geometry that can be stood on is on "Ground" (the gunners' ground
// test looks only there); each kind of gunner has a layer of its own, so a bullet's line cast
// looks only at the gunners it can hit; bullets sit apart so that no cast meets one.
namespace Shooter2D {

inline constexpr int kGroundLayer = 8;
inline constexpr const char* kGroundLayerName = "Ground";
inline constexpr int kLocalGunnerLayer = 9;  // tag "Player"
inline constexpr const char* kLocalGunnerLayerName = "LocalGunner";
inline constexpr int kNetworkGunnerLayer = 10;  // tag "NetworkPlayer"
inline constexpr const char* kNetworkGunnerLayerName = "NetworkGunner";
inline constexpr int kBulletLayer = 11;
inline constexpr const char* kBulletLayerName = "Bullet";

inline constexpr const char* kLocalPlayerTag = "Player";
inline constexpr const char* kNetworkPlayerTag = "NetworkPlayer";
inline constexpr const char* kObstacleTag = "Obstacle";

/// Names the layers above; the scene (and every fixture) calls it before building.
void DefineShooterLayers();

}  // namespace Shooter2D
