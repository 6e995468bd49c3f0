// The humanoid's one-shot clips: grabbing, striking, being hit and falling dead. Each starts
// and ends near the idle stance, so the cross-fades in and out stay short.
#include <algorithm>

#include "figure/ClipParts.h"
#include "figure/PoseClips.h"

namespace engine::clips {
namespace {

// Fists up and the feet apart, by how much of the guard is taken (0 to 1).
void FightingStance(Pose& pose, float guard) {
    const ArmAngles arm = Mix(kRelaxedArm, kGuardArm, guard);
    SetArm(pose, kLeft, arm);
    SetArm(pose, kRight, arm);
    SetLeg(pose, kLeft, 4.0f + 10.0f * guard, 4.0f + 10.0f * guard);
    SetLeg(pose, kRight, 4.0f - 10.0f * guard, 4.0f + 8.0f * guard);
    pose.hipsHeight = kRestHipsHeight - 0.004f - 0.025f * guard;
}

}  // namespace

Pose Grab(float phase) {
    const float reach = Bump(phase, 0.0f, 0.35f, 0.45f, 0.7f);
    const float pull = Bump(phase, 0.45f, 0.65f, 0.78f, 1.0f);
    Pose pose;
    // Both hands reach forwards and close in, then pull what they hold to the chest.
    const ArmAngles arm{kRelaxedArm.forward + 80.0f * reach + 50.0f * pull,
                        kRelaxedArm.sideways - 15.0f * reach - 10.0f * pull,
                        kRelaxedArm.elbow + 10.0f * reach + 80.0f * pull};
    SetArm(pose, kLeft, arm);
    SetArm(pose, kRight, arm);
    const float bend = 10.0f * (reach + pull);
    SetLeg(pose, kLeft, 4.0f + bend, 4.0f + bend);
    SetLeg(pose, kRight, 4.0f, 4.0f + bend);
    pose[Bone::Spine] = Pitch(15.0f * reach + 5.0f * pull);
    pose[Bone::Head] = Pitch(-10.0f * reach);
    pose.hipsHeight = kRestHipsHeight - 0.004f - 0.03f * (reach + pull);
    return pose;
}

Pose Punch(float phase) {
    const float guard = Bump(phase, 0.0f, 0.22f, 0.7f, 1.0f);
    const float extend = Bump(phase, 0.22f, 0.5f, 0.56f, 0.8f);
    Pose pose;
    FightingStance(pose, guard);
    // The right fist goes straight out from the guard and comes back; the trunk turns into it.
    const ArmAngles guardArm = Mix(kRelaxedArm, kGuardArm, guard);
    SetArm(pose, kRight,
           {Lerp(guardArm.forward, 88.0f, extend), Lerp(guardArm.sideways, 3.0f, extend),
            Lerp(guardArm.elbow, 4.0f, extend)});
    pose[Bone::Hips] = Yaw(-6.0f * extend);
    pose[Bone::Spine] = Yaw(-8.0f * extend);
    pose[Bone::Chest] = Yaw(-22.0f * extend) * Pitch(5.0f * extend);
    pose[Bone::Head] = Yaw(30.0f * extend);
    return pose;
}

Pose Kick(float phase) {
    const float guard = Bump(phase, 0.0f, 0.22f, 0.7f, 1.0f);
    const float lift = Bump(phase, 0.1f, 0.38f, 0.58f, 0.9f);
    const float snap = Bump(phase, 0.3f, 0.46f, 0.54f, 0.7f);
    Pose pose;
    FightingStance(pose, guard);
    // The arms open a little for balance while the right leg chambers, snaps out and returns.
    const ArmAngles arm = Mix(kRelaxedArm, kGuardArm, guard);
    SetArm(pose, kLeft, {arm.forward, arm.sideways + 18.0f * lift, arm.elbow});
    SetArm(pose, kRight, {arm.forward - 20.0f * lift, arm.sideways + 18.0f * lift, arm.elbow});
    SetLeg(pose, kRight, 85.0f * lift, 95.0f * lift * (1.0f - 0.9f * snap), 0.3f);
    SetLeg(pose, kLeft, 4.0f + 6.0f * guard, 4.0f + 12.0f * lift);
    pose[Bone::Spine] = Pitch(-12.0f * lift);
    pose[Bone::Chest] = Pitch(-6.0f * lift);
    pose[Bone::Head] = Pitch(12.0f * lift);
    pose.hipsHeight -= 0.03f * lift;
    return pose;
}

Pose Attack(float phase) {
    const float guard = Bump(phase, 0.0f, 0.25f, 0.7f, 1.0f);
    const float windUp = Bump(phase, 0.0f, 0.35f, 0.38f, 0.56f);
    const float strike = Bump(phase, 0.38f, 0.56f, 0.62f, 0.95f);
    Pose pose;
    FightingStance(pose, guard);
    // The right arm goes up over the head, then chops down in front as the trunk bends into it.
    SetArm(pose, kRight,
           {kRelaxedArm.forward + 156.0f * windUp + 66.0f * strike,
            kRelaxedArm.sideways + 8.0f * windUp, kRelaxedArm.elbow + 60.0f * windUp});
    pose[Bone::Spine] = Pitch(-4.0f * windUp + 10.0f * strike);
    pose[Bone::Chest] =
        Yaw(10.0f * windUp - 15.0f * strike) * Pitch(-8.0f * windUp + 18.0f * strike);
    pose[Bone::Head] = Pitch(-10.0f * strike) * Yaw(-5.0f * windUp + 12.0f * strike);
    return pose;
}

Pose Damage(float phase) {
    // Thrown back at once, then a slower recovery.
    const float flinch = Bump(phase, 0.0f, 0.18f, 0.3f, 1.0f);
    Pose pose;
    const ArmAngles arm{kRelaxedArm.forward + 35.0f * flinch, kRelaxedArm.sideways + 25.0f * flinch,
                        kRelaxedArm.elbow + 55.0f * flinch};
    SetArm(pose, kLeft, arm);
    SetArm(pose, kRight, arm);
    SetLeg(pose, kLeft, 4.0f + 8.0f * flinch, 4.0f + 18.0f * flinch);
    SetLeg(pose, kRight, 4.0f - 6.0f * flinch, 4.0f + 14.0f * flinch);
    pose[Bone::Hips] = Pitch(-4.0f * flinch);
    pose[Bone::Spine] = Pitch(-10.0f * flinch);
    pose[Bone::Chest] = Pitch(-14.0f * flinch);
    pose[Bone::Head] = Pitch(-18.0f * flinch);
    pose.hipsHeight = kRestHipsHeight - 0.004f - 0.05f * flinch;
    return pose;
}

Pose Dead(float phase) {
    // The knees give, then the body topples backwards, faster as it goes, and lies flat on its
    // back with a small bounce; the last pose holds.
    const float buckle = Bump(phase, 0.0f, 0.25f, 0.45f, 0.8f);
    const float t = std::clamp((phase - 0.1f) / 0.62f, 0.0f, 1.0f);
    const float fall = t * t;
    const float bounce = Bump(phase, 0.72f, 0.78f, 0.8f, 0.92f);
    constexpr float kLyingHipsHeight = 0.13f;
    Pose pose;
    pose[Bone::Hips] = Pitch(-90.0f * fall + 5.0f * bounce);
    pose.hipsHeight = Lerp(kRestHipsHeight - 0.2f * buckle, kLyingHipsHeight, fall);
    SetLeg(pose, kLeft, 4.0f + 30.0f * buckle + 6.0f * fall, 4.0f + 60.0f * buckle, 0.5f);
    SetLeg(pose, kRight, 4.0f + 26.0f * buckle + 2.0f * fall, 4.0f + 55.0f * buckle, 0.5f);
    const ArmAngles arm{kRelaxedArm.forward + 35.0f * buckle - 4.0f * fall,
                        kRelaxedArm.sideways + 48.0f * fall, kRelaxedArm.elbow + 25.0f * buckle};
    SetArm(pose, kLeft, arm);
    SetArm(pose, kRight, {arm.forward, arm.sideways - 10.0f * fall, arm.elbow + 15.0f * fall});
    pose[Bone::Spine] = Pitch(-10.0f * buckle);
    pose[Bone::Chest] = Pitch(-8.0f * buckle);
    pose[Bone::Head] =
        Pitch(-15.0f * buckle + 6.0f * fall) * Roll(12.0f * fall) * Yaw(25.0f * fall);
    return pose;
}

}  // namespace engine::clips
