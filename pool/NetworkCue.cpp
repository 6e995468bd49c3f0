#include "pool/NetworkCue.h"

#include <cmath>

#include "Transform.h"
#include "pool/NetworkBall.h"

namespace Pool {

bool NetworkCue::UpdatePosition(const engine::Vec3& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    transform().SetPosition(position);
    return true;
}

bool NetworkCue::UpdateRotation(const engine::Quat& rotation) {
    engine::Quat unit;
    if (!NormalisedRotation(rotation, unit)) return false;
    transform().SetRotation(unit);
    return true;
}

}  // namespace Pool
