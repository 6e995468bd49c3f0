/*
 * Measures how far a joint's turn strays past its limits, or brings it back inside them. Both
 * functions branch on the joint's kind: a root is free, a hinge is reduced to one angle about x,
 * and a cone is split into swing and twist that are limited separately. All limits and results are
 * in degrees.
 */
#include "figure/JointLimits.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A turn split into its twist about the bone (local y) and the swing of the bone that
// follows it (about an axis in the x-z plane): turn = swing * twist.
struct SwingTwist {
    float twistDegrees;
    float swingDegrees;
    Vec3 swingAxis;  // unit, in the x-z plane
};

// q and -q are the same rotation; picking w >= 0 keeps the angles read from it within 180 degrees,
// so 270 about x reads as -90.
Quat Positive(const Quat& q) {
    const Quat n = glm::normalize(q);
    return n.w < 0.0f ? -n : n;
}

// The twist is q's w and y alone, rescaled; taking it off on the right leaves the swing. When both
// are near zero (a swing of 180 degrees) no twist can be told, so it counts as none.
SwingTwist Split(const Quat& turn) {
    const Quat q = Positive(turn);
    const float twistLength = std::sqrt(q.w * q.w + q.y * q.y);
    const Quat twist = twistLength > 1e-6f ? Quat(q.w / twistLength, 0.0f, q.y / twistLength, 0.0f)
                                           : IdentityRotation();
    const Quat swing = Positive(q * glm::inverse(twist));
    const Vec3 axis(swing.x, 0.0f, swing.z);
    const float axisLength = glm::length(axis);
    return {glm::degrees(2.0f * std::atan2(twist.y, twist.w)),
            glm::degrees(2.0f * std::acos(std::clamp(swing.w, 0.0f, 1.0f))),
            axisLength > 1e-6f ? axis / axisLength : kRight};
}

// The cone's reach along a swing axis: an ellipse of the two swing limits.
float SwingLimitAlong(const Vec3& axis, const JointLimits& limits) {
    // Limits of 40 about x and 20 about z allow about 25 degrees on an axis halfway between; the
    // floor keeps a zero limit from dividing by zero.
    const float x = axis.x / std::max(limits.swingX, 1e-3f);
    const float z = axis.z / std::max(limits.swingZ, 1e-3f);
    return 1.0f / std::max(std::sqrt(x * x + z * z), 1e-6f);
}

float HingeAngle(const Quat& q) {
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

float OffHingeAxis(const Quat& q) {
    return glm::degrees(2.0f * std::asin(std::min(1.0f, std::sqrt(q.y * q.y + q.z * q.z))));
}

}  // namespace

float DegreesPastLimits(const Quat& turn, const JointLimits& limits) {
    switch (limits.kind) {
        case JointKind::Root:
            return 0.0f;
        case JointKind::Hinge: {
            const Quat q = Positive(turn);
            const float angle = HingeAngle(q);
            return std::max(
                {limits.lowerLimit - angle, angle - limits.upperLimit, OffHingeAxis(q), 0.0f});
        }
        case JointKind::ConeTwist: {
            const SwingTwist s = Split(turn);
            return std::max({s.swingDegrees - SwingLimitAlong(s.swingAxis, limits),
                             std::abs(s.twistDegrees) - limits.twist, 0.0f});
        }
    }
    return 0.0f;
}

Quat ClampIntoLimits(const Quat& turn, const JointLimits& limits) {
    switch (limits.kind) {
        case JointKind::Root:
            return turn;
        case JointKind::Hinge: {
            const float angle =
                std::clamp(HingeAngle(Positive(turn)), limits.lowerLimit, limits.upperLimit);
            // Rebuilding from the angle alone drops any part of the turn that was off the hinge
            // axis.
            return AngleAxis(angle, kRight);
        }
        case JointKind::ConeTwist: {
            const SwingTwist s = Split(turn);
            const float twist = std::clamp(s.twistDegrees, -limits.twist, limits.twist);
            const float swing = std::min(s.swingDegrees, SwingLimitAlong(s.swingAxis, limits));
            // Multiplied in the order Split took them apart.
            return AngleAxis(swing, s.swingAxis) * AngleAxis(twist, kUp);
        }
    }
    return turn;
}

}  // namespace engine
