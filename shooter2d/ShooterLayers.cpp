#include "shooter2d/ShooterLayers.h"

#include "physics/LayerMask.h"

namespace Shooter2D {

void DefineShooterLayers() {
    engine::LayerMask::Define(kGroundLayer, kGroundLayerName);
    engine::LayerMask::Define(kLocalGunnerLayer, kLocalGunnerLayerName);
    engine::LayerMask::Define(kNetworkGunnerLayer, kNetworkGunnerLayerName);
    engine::LayerMask::Define(kBulletLayer, kBulletLayerName);
}

}  // namespace Shooter2D
