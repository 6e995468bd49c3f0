#pragma once
// A pose of the humanoid: every bone's local rotation away from rest, and the hips' height
// above the figure's origin. Clips make poses; the poser blends and shows them.
#include <array>

#include "Math.h"
#include "figure/Skeleton.h"

namespace engine {

struct Pose {
    std::array<Quat, kBoneCount> rotation;
    float hipsHeight = kRestHipsHeight;

    Pose() { rotation.fill(IdentityRotation()); }
    Quat& operator[](Bone bone) { return rotation[Index(bone)]; }
    const Quat& operator[](Bone bone) const { return rotation[Index(bone)]; }
};

/// `from` at 0, `to` at 1: each rotation along the shorter arc, the height in a straight line.
Pose Blend(const Pose& from, const Pose& to, float weight);
/// The largest turn, in degrees, that takes one pose's bone to the other's.
float LargestTurnBetween(const Pose& a, const Pose& b);
/// The turn of one rotation to another in degrees (0 to 180).
float DegreesBetween(const Quat& a, const Quat& b);

// Turns in the bones' own axes (degrees), named by what they do to a bone at rest.
/// About x: a bone that points up leans forwards; one that hangs down swings backwards.
Quat Pitch(float degrees);
/// About y: the front turns towards the figure's right.
Quat Yaw(float degrees);
/// About z: a bone that hangs down swings towards the figure's right.
Quat Roll(float degrees);
/// A hanging limb swung forwards (hip or shoulder flexion).
inline Quat SwingForward(float degrees) {
    return Pitch(-degrees);
}
/// An arm raised sideways, away from the body; `side` is -1 for the left, +1 for the right.
inline Quat RaiseSideways(float side, float degrees) {
    return Roll(side * degrees);
}

}  // namespace engine
