/*
 * Builds rotations from angles in degrees and blends colours channel by channel, alpha included.
 */
#include "Math.h"

#include <algorithm>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

Quat Euler(float xDegrees, float yDegrees, float zDegrees) {
    // A quaternion product applies its rightmost factor first, so z stands last.
    return AngleAxis(yDegrees, kUp) * AngleAxis(xDegrees, kRight) *
           AngleAxis(zDegrees, Vec3(0, 0, 1));
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
