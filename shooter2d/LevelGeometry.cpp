#include "shooter2d/LevelGeometry.h"

#include "physics/LayerMask.h"

namespace Shooter2D::Level {

void DefineLayers() {
    engine::LayerMask::Define(kGroundLayer, kGroundLayerName);
}

}  // namespace Shooter2D::Level
