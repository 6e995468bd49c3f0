/*
 * Turns a clip and a phase into a full pose, computed afresh from formulas with nothing remembered
 * between calls. SampleClip brings the phase into 0 to 1 as the clip's table entry asks, then
 * hands it to that clip's function. Walking, walking back and running share one sine-driven stride
 * with different numbers, while the jump is layered from overlapping Bump weights.
 */
#include "figure/PoseClips.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "figure/ClipParts.h"

namespace engine {

const std::array<ClipInfo, kClipCount>& AllClips() {
    // The rows must stay in the order of the Clip enum, since InfoOf uses the enum value as the
    // index.
    static const std::array<ClipInfo, kClipCount> clips = {{
        {Clip::Idle, "Idle", 2.0f, true},
        {Clip::Walk, "Walk", 1.0f, true},
        {Clip::WalkBack, "WalkBack", 1.1f, true},
        {Clip::Run, "Run", 0.66f, true},
        {Clip::Jump, "Jump", 0.8f, false},
        {Clip::Grab, "Grab", 0.6f, false},
        {Clip::Punch, "Punch", 0.5f, false},
        {Clip::Kick, "Kick", 0.7f, false},
        {Clip::Attack, "Attack", 0.6f, false},
        {Clip::Damage, "Damage", 0.45f, false},
        {Clip::Dead, "Dead", 1.2f, false},
    }};
    return clips;
}

const ClipInfo& InfoOf(Clip clip) {
    return AllClips()[static_cast<std::size_t>(clip)];
}

std::optional<Clip> ClipForState(std::string_view stateName) {
    for (const ClipInfo& info : AllClips())
        if (info.name == stateName) return info.clip;
    return std::nullopt;
}

Pose SampleClip(Clip clip, float phase) {
    // A NaN or infinite phase would otherwise carry through into the rotations.
    if (!std::isfinite(phase)) phase = 0.0f;
    // Looping turns 1.25 into 0.25, -0.25 into 0.75 and exactly 1 into 0; a one-shot clip keeps 1,
    // so its last pose holds.
    phase = InfoOf(clip).loops ? phase - std::floor(phase) : std::clamp(phase, 0.0f, 1.0f);
    switch (clip) {
        case Clip::Idle:
            return clips::Idle(phase);
        case Clip::Walk:
            return clips::Walk(phase);
        case Clip::WalkBack:
            return clips::WalkBack(phase);
        case Clip::Run:
            return clips::Run(phase);
        case Clip::Jump:
            return clips::Jump(phase);
        case Clip::Grab:
            return clips::Grab(phase);
        case Clip::Punch:
            return clips::Punch(phase);
        case Clip::Kick:
            return clips::Kick(phase);
        case Clip::Attack:
            return clips::Attack(phase);
        case Clip::Damage:
            return clips::Damage(phase);
        case Clip::Dead:
            return clips::Dead(phase);
    }
    return Pose{};
}

namespace clips {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Ease(float phase, float start, float end) {
    // An empty or reversed span becomes a step at `end`, which also avoids dividing by zero.
    if (end <= start) return phase >= end ? 1.0f : 0.0f;
    const float t = std::clamp((phase - start) / (end - start), 0.0f, 1.0f);
    // The slope is zero at both ends, so motions start and stop softly; a quarter of the way gives
    // about 0.16.
    return t * t * (3.0f - 2.0f * t);
}

// The product reaches 1 only if the rise is over by fallStart; overlapping spans peak lower.
float Bump(float phase, float riseStart, float riseEnd, float fallStart, float fallEnd) {
    return Ease(phase, riseStart, riseEnd) * (1.0f - Ease(phase, fallStart, fallEnd));
}

namespace {
constexpr float kTwoPi = glm::two_pi<float>();

// One stride cycle of walking or running: the left leg leads while sin(angle) > 0 and swings
// through while cos(angle) > 0; each arm swings against its leg.
struct Gait {
    float legSwing;  // hip swing either way
    float kneeLift;  // extra knee bend while the leg swings through
    float kneeBase;  // bend the knees always keep
    float armSwing;
    float elbowBase;
    float elbowSwing;  // extra bend while the arm is forward
    float lean;        // forward lean of the trunk
    float hipsDrop;    // how far the hips sink when the legs are furthest apart
    float twist;       // hips and chest turning against each other
};

// At angle 0 the legs pass each other and the left knee bends most, 4 + 45 = 49 degrees for kWalk.
// A quarter cycle later the left leg is 22 degrees forward, the right 22 back, and both knees are
// at their base bend.
Pose Stride(float angle, const Gait& gait) {
    Pose pose;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    SetLeg(pose, kLeft, gait.legSwing * s, gait.kneeBase + gait.kneeLift * std::max(0.0f, c));
    SetLeg(pose, kRight, -gait.legSwing * s, gait.kneeBase + gait.kneeLift * std::max(0.0f, -c));
    SetArm(pose, kLeft,
           {-gait.armSwing * s, kRelaxedArm.sideways,
            gait.elbowBase + gait.elbowSwing * std::max(0.0f, -s)});
    SetArm(pose, kRight,
           {gait.armSwing * s, kRelaxedArm.sideways,
            gait.elbowBase + gait.elbowSwing * std::max(0.0f, s)});
    pose[Bone::Hips] = Yaw(gait.twist * s);
    pose[Bone::Spine] = Pitch(gait.lean);
    // The yaw factors 1, -1.4 and 0.4 of hips, chest and head add up to zero, so the twist largely
    // cancels by the head.
    pose[Bone::Chest] = Yaw(-1.4f * gait.twist * s) * Pitch(gait.lean * 0.4f);
    pose[Bone::Head] = Yaw(0.4f * gait.twist * s) * Pitch(-gait.lean * 0.8f);
    // Squaring makes the hips dip twice per cycle, once for each leg in front.
    pose.hipsHeight = kRestHipsHeight - gait.hipsDrop * s * s;
    return pose;
}

constexpr Gait kWalk{22.0f, 45.0f, 4.0f, 18.0f, 15.0f, 12.0f, 3.0f, 0.065f, 6.0f};
constexpr Gait kWalkBack{16.0f, 35.0f, 6.0f, 12.0f, 18.0f, 8.0f, -2.0f, 0.04f, 4.0f};
constexpr Gait kRun{38.0f, 85.0f, 14.0f, 38.0f, 85.0f, 15.0f, 10.0f, 0.1f, 9.0f};
}  // namespace

Pose Idle(float phase) {
    const float breath = std::sin(kTwoPi * phase);
    Pose pose;
    SetArm(pose, kLeft, {kRelaxedArm.forward, kRelaxedArm.sideways + 1.5f * breath, 12.0f});
    SetArm(pose, kRight, {kRelaxedArm.forward, kRelaxedArm.sideways + 1.5f * breath, 12.0f});
    // The weight shifts a little from foot to foot; the legs lean back so the feet stay put.
    const float sway = 1.2f * std::sin(kTwoPi * phase);
    // The yaw runs one radian ahead of the roll, so they peak at different times; both complete a
    // whole sine, so the loop still joins.
    pose[Bone::Hips] = Roll(sway) * Yaw(1.5f * std::sin(kTwoPi * phase + 1.0f));
    SetLeg(pose, kLeft, 2.0f, 4.0f);
    SetLeg(pose, kRight, 2.0f, 4.0f);
    // Must come after SetLeg, whose result it turns; multiplying on the left applies the
    // counter-roll in the hips' space.
    pose[Bone::UpperLegL] = Roll(-sway) * pose[Bone::UpperLegL];
    pose[Bone::UpperLegR] = Roll(-sway) * pose[Bone::UpperLegR];
    pose[Bone::Chest] = Pitch(-1.2f * breath);
    pose[Bone::Head] = Pitch(1.0f + 0.8f * breath);
    pose.hipsHeight = kRestHipsHeight - 0.004f;
    return pose;
}

Pose Walk(float phase) {
    return Stride(kTwoPi * phase, kWalk);
}

// At phase 0.25 the angle is three quarters of a turn, so the right leg leads first.
Pose WalkBack(float phase) {
    // The walk's cycle run backwards.
    return Stride(kTwoPi * (1.0f - phase), kWalkBack);
}

Pose Run(float phase) {
    return Stride(kTwoPi * phase, kRun);
}

// The four weights are all zero at phases 0 and 1, so the jump begins and ends in the same stance.
// From 0.5 to 0.6 tuck is full while crouch and land are zero, which bends the left knee 4 + 70 =
// 74 degrees.
Pose Jump(float phase) {
    const float crouch = Bump(phase, 0.0f, 0.18f, 0.22f, 0.32f);
    const float reach = Bump(phase, 0.16f, 0.42f, 0.55f, 0.8f);
    const float tuck = Bump(phase, 0.32f, 0.5f, 0.6f, 0.8f);
    const float land = Bump(phase, 0.72f, 0.82f, 0.86f, 1.0f);
    Pose pose;
    const float legForward = 35.0f * crouch + 45.0f * tuck + 25.0f * land;
    const float knee = 4.0f + 55.0f * crouch + 70.0f * tuck + 40.0f * land;
    SetLeg(pose, kLeft, legForward, knee);
    SetLeg(pose, kRight, legForward * 0.85f, knee * 0.9f);
    const ArmAngles arm{kRelaxedArm.forward - 25.0f * crouch + 130.0f * reach + 30.0f * land,
                        kRelaxedArm.sideways + 10.0f * reach, 12.0f + 20.0f * reach};
    SetArm(pose, kLeft, arm);
    SetArm(pose, kRight, arm);
    pose[Bone::Spine] = Pitch(20.0f * crouch + 15.0f * land - 5.0f * reach);
    pose[Bone::Head] = Pitch(-10.0f * crouch - 8.0f * land);
    // The hips only sink below rest here; the clip adds no upward travel of its own.
    pose.hipsHeight = kRestHipsHeight - 0.18f * crouch - 0.12f * land;
    return pose;
}

}  // namespace clips
}  // namespace engine
