#include "pool/TableGeometry.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "physics/LayerMask.h"

namespace Pool::Table {

engine::Vec3 RackPosition(int number) {
    const float rowStep = kRackSpacing * std::sqrt(3.0f) / 2.0f;
    std::size_t slot = 0;
    for (int row = 0; row < 5; ++row) {
        for (int k = 0; k <= row; ++k, ++slot) {
            if (kRackOrder[slot] != number) continue;
            const float x = kRackApex.x + static_cast<float>(row) * rowStep;
            const float z = (static_cast<float>(k) - static_cast<float>(row) / 2.0f) * kRackSpacing;
            return {x, kBallRadius, z};
        }
    }
    throw std::invalid_argument("no rack place for ball " + std::to_string(number));
}

engine::Vec3 StartPosition(int number) {
    return number == 0 ? kCueBallSpot : RackPosition(number);
}

bool OnCloth(const engine::Vec3& position) {
    return std::abs(position.x) <= kHalfLength - kBallRadius + 0.02f &&
           std::abs(position.z) <= kHalfWidth - kBallRadius + 0.02f;
}

void DefineLayers() {
    engine::LayerMask::Define(kObstacleLayer, kObstacleLayerName);
}

}  // namespace Pool::Table
