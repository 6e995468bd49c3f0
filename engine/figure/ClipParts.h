#pragma once
// Pieces the humanoid's clips are made of: arm and leg set-ups by joint angles (degrees).
// Used by the clip files only.
#include "figure/Pose.h"
#include "figure/PoseClips.h"

namespace engine::clips {

inline constexpr float kLeft = -1.0f;
inline constexpr float kRight = 1.0f;

struct ArmAngles {
    float forward = 0.0f;   // shoulder swing; 90 points the arm straight ahead
    float sideways = 0.0f;  // raised away from the body
    float elbow = 0.0f;     // bend; the forearm folds forwards
};
inline constexpr ArmAngles kRelaxedArm{4.0f, 7.0f, 12.0f};
inline constexpr ArmAngles kGuardArm{45.0f, 12.0f, 115.0f};

inline ArmAngles Mix(const ArmAngles& a, const ArmAngles& b, float t) {
    return {Lerp(a.forward, b.forward, t), Lerp(a.sideways, b.sideways, t),
            Lerp(a.elbow, b.elbow, t)};
}

inline void SetArm(Pose& pose, float side, const ArmAngles& arm) {
    const bool left = side < 0.0f;
    pose[left ? Bone::UpperArmL : Bone::UpperArmR] =
        SwingForward(arm.forward) * RaiseSideways(side, arm.sideways);
    pose[left ? Bone::LowerArmL : Bone::LowerArmR] = SwingForward(arm.elbow);
}

/// A leg by its hip swing and knee bend; `footLevel` 1 keeps the sole flat to the hips, 0
/// leaves the foot in line with the shin.
inline void SetLeg(Pose& pose, float side, float forward, float knee, float footLevel = 1.0f) {
    const bool left = side < 0.0f;
    pose[left ? Bone::UpperLegL : Bone::UpperLegR] = SwingForward(forward);
    pose[left ? Bone::LowerLegL : Bone::LowerLegR] = Pitch(knee);
    pose[left ? Bone::FootL : Bone::FootR] = Pitch(footLevel * (forward - knee));
}

}  // namespace engine::clips
