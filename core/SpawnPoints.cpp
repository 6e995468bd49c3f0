#include "SpawnPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SpawnPoints {

float FloorDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

namespace {

float NearestFighter(const glm::vec3& point, std::span<const glm::vec3> standing) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::vec3& fighter : standing)
        nearest = std::min(nearest, FloorDistance(point, fighter));
    return nearest;
}

}  // namespace

std::optional<std::size_t> Freest(std::span<const glm::vec3> points,
                                  std::span<const glm::vec3> standing) {
    std::optional<std::size_t> best;
    float bestRoom = -1.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float room = NearestFighter(points[i], standing);
        if (room > bestRoom) {
            bestRoom = room;
            best = i;
        }
    }
    return best;
}

std::optional<glm::vec3> StepAside(const glm::vec3& own, const glm::vec3& arrived,
                                   std::span<const glm::vec3> points,
                                   std::span<const glm::vec3> standing) {
    if (FloorDistance(own, arrived) >= kClearance) return std::nullopt;
    const std::optional<std::size_t> freest = Freest(points, standing);
    if (!freest) return std::nullopt;
    const glm::vec3& point = points[*freest];
    if (NearestFighter(point, standing) <= NearestFighter(own, standing)) return std::nullopt;
    return point;
}

}  // namespace SpawnPoints
