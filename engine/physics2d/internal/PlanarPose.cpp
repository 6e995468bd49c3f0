/*
 * Splits a rotation into the angle of its up axis in the x-y plane and the facing that remains
 * once that turn is undone.
 */
#include "physics2d/internal/PlanarPose.h"

#include <cmath>

namespace engine::detail {

float PlanarAngle(const Quat& rotation) {
    const Vec3 up = rotation * kUp;
    if (up.x == 0.0f && up.y == 0.0f) return 0.0f;
    // Up tipped to (-1, 0) gives atan2(1, 0), a quarter turn counterclockwise.
    return std::atan2(-up.x, up.y);
}

Quat AboutZ(float radians) {
    return glm::angleAxis(radians, Vec3(0.0f, 0.0f, 1.0f));
}

Quat FacingOf(const Quat& rotation, float planarAngle) {
    return AboutZ(-planarAngle) * rotation;
}

}  // namespace engine::detail
