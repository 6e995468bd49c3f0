#include "pool/StrikeForce.h"

#include <algorithm>
#include <cmath>

namespace Pool {

StrikeResult StrikeForce(float power, float distance, float minForce, float maxForce) {
    const float pulled = std::isfinite(power) ? std::clamp(power, 0.0f, 100.0f) : 0.0f;
    StrikeResult result;
    const float amplitude = maxForce * pulled / 100.0f;
    result.forceAmplitude = amplitude > 0.0f ? std::max(amplitude - minForce, 0.0f) : 0.0f;
    const float factor =
        std::isnan(distance)
            ? 0.0f
            : std::clamp((distance - kMinCueDistance) / (kMaxCueDistance - kMinCueDistance), 0.0f,
                         1.0f);
    result.force = minForce + result.forceAmplitude * factor;
    return result;
}

engine::Quat StrikeLineRotation(const engine::Vec3& strikeDirection) {
    return glm::quatLookAtLH(-glm::normalize(strikeDirection), engine::kUp);
}

}  // namespace Pool
