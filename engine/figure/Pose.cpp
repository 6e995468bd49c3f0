/*
 * Blends poses bone by bone, measures the angle between them and builds single-axis turns from
 * degrees.
 */
#include "figure/Pose.h"

#include <algorithm>
#include <cmath>

namespace engine {

Pose Blend(const Pose& from, const Pose& to, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    Pose out;
    for (std::size_t i = 0; i < kBoneCount; ++i)
        out.rotation[i] = glm::slerp(from.rotation[i], to.rotation[i], weight);
    out.hipsHeight = from.hipsHeight + (to.hipsHeight - from.hipsHeight) * weight;
    return out;
}

// The dot product of unit quaternions is the cosine of half the angle, so 0.707 gives 90 degrees;
// the min keeps rounding from taking acos out of its domain.
float DegreesBetween(const Quat& a, const Quat& b) {
    // |dot| covers both signs of one rotation.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(dot));
}

// Compares rotations only; a difference in hipsHeight does not count.
float LargestTurnBetween(const Pose& a, const Pose& b) {
    float largest = 0.0f;
    for (std::size_t i = 0; i < kBoneCount; ++i)
        largest = std::max(largest, DegreesBetween(a.rotation[i], b.rotation[i]));
    return largest;
}

Quat Pitch(float degrees) {
    return AngleAxis(degrees, kRight);
}
Quat Yaw(float degrees) {
    return AngleAxis(degrees, kUp);
}
Quat Roll(float degrees) {
    return AngleAxis(degrees, kForward);
}

}  // namespace engine
