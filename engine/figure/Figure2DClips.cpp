#include "figure/Figure2DClips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "anim/Animator.h"
#include "figure/PoseClips.h"

namespace engine {
namespace {

using clips::Bump;
using clips::Lerp;
constexpr float kTwoPi = glm::two_pi<float>();

// The gun held forwards in both the idle and the run.
void HoldGun(Pose2D& pose, float raise) {
    // Turns add up along the chain: in the idle at phase 0 the torso's -2, the upper arm's 60 and
    // the forearm's 30 make 88 degrees from hanging, so the forearm is nearly level.
    pose[Part2D::ArmUpper] = 60.0f + raise;
    pose[Part2D::ArmLower] = 30.0f;
}

// Thigh swings are signed, positive forwards; knees are given as positive bends.
void Legs(Pose2D& pose, float nearSwing, float nearKnee, float farSwing, float farKnee) {
    // A knee folds the shin backwards: a negative turn.
    pose[Part2D::LegNearUpper] = nearSwing;
    pose[Part2D::LegNearLower] = -nearKnee;
    pose[Part2D::LegFarUpper] = farSwing;
    pose[Part2D::LegFarLower] = -farKnee;
}

// A full sine wave, so phases 0 and 1 meet without a jump. Phase 0 is also the base pose of the
// one-shot clips, so changing it shifts them too.
Pose2D Idle(float phase) {
    const float breath = std::sin(kTwoPi * phase);
    Pose2D pose;
    pose[Part2D::Torso] = -2.0f + 1.0f * breath;
    pose[Part2D::Head] = 2.0f * breath;
    HoldGun(pose, 2.0f * breath);
    Legs(pose, 5.0f, 5.0f, -5.0f, 3.0f);
    pose.hipsHeight = kRestHipsHeight2D - 0.006f - 0.004f * breath;
    return pose;
}

// The legs run half a cycle apart through opposite signs of s and c. A knee folds while its thigh
// swings forwards: at phase 0 the near knee bends 12 + 75 = 87 degrees and the far one, carrying
// the body, only 12.
Pose2D Run(float phase) {
    const float angle = kTwoPi * phase;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    Pose2D pose;
    pose[Part2D::Torso] = -10.0f;
    pose[Part2D::Head] = 8.0f;
    HoldGun(pose, 18.0f + 4.0f * std::sin(2.0f * angle));
    Legs(pose, 40.0f * s, 12.0f + 75.0f * std::max(0.0f, c), -40.0f * s,
         12.0f + 75.0f * std::max(0.0f, -c));
    // Squaring s dips the hips twice per cycle, once per stride, when the thighs are furthest
    // apart: at phase 0.25 the height is 0.56 - 0.02 - 0.05 = 0.49.
    pose.hipsHeight = kRestHipsHeight2D - 0.02f - 0.05f * s * s;
    return pose;
}

Pose2D Shoot(float phase) {
    const float aim = Bump(phase, 0.0f, 0.2f, 0.8f, 1.0f);
    const float recoil = Bump(phase, 0.4f, 0.47f, 0.52f, 0.9f);
    Pose2D pose = Idle(0.0f);
    // The arm straightens to aim, kicks up right after the shot (at 0.4) and settles: at the
    // shot itself it is level, so the bullet leaves along the aim.
    pose[Part2D::ArmUpper] = Lerp(60.0f, 88.0f, aim) + 14.0f * recoil;
    pose[Part2D::ArmLower] = Lerp(30.0f, 2.0f, aim) + 8.0f * recoil;
    pose[Part2D::Torso] = -2.0f + 4.0f * recoil;
    pose[Part2D::Head] = -2.0f * aim + 3.0f * recoil;
    return pose;
}

Pose2D Jump(float phase) {
    const float crouch = Bump(phase, 0.0f, 0.15f, 0.2f, 0.3f);
    const float tuck = Bump(phase, 0.25f, 0.45f, 0.6f, 0.85f);
    const float land = Bump(phase, 0.8f, 0.9f, 0.92f, 1.0f);
    Pose2D pose = Idle(0.0f);
    Legs(pose, 5.0f + 30.0f * crouch + 55.0f * tuck + 20.0f * land,
         5.0f + 50.0f * crouch + 85.0f * tuck + 35.0f * land,
         -5.0f + 25.0f * crouch + 30.0f * tuck + 15.0f * land,
         3.0f + 45.0f * crouch + 65.0f * tuck + 30.0f * land);
    pose[Part2D::Torso] = -2.0f - 12.0f * crouch - 6.0f * tuck - 8.0f * land;
    pose[Part2D::ArmUpper] = 60.0f + 40.0f * tuck;
    // The tuck has no term here, as it folds the legs without raising the hips. The clip bends the
    // body only; travel through the air has to come from moving the object.
    pose.hipsHeight = kRestHipsHeight2D - 0.006f - 0.12f * crouch - 0.08f * land;
    return pose;
}

Pose2D Damage(float phase) {
    const float flinch = Bump(phase, 0.0f, 0.15f, 0.3f, 1.0f);
    Pose2D pose = Idle(0.0f);
    pose[Part2D::Torso] = -2.0f + 17.0f * flinch;
    pose[Part2D::Head] = 15.0f * flinch;
    pose[Part2D::ArmUpper] = 60.0f + 45.0f * flinch;
    pose[Part2D::ArmLower] = 30.0f + 20.0f * flinch;
    Legs(pose, 5.0f + 10.0f * flinch, 5.0f + 20.0f * flinch, -5.0f - 6.0f * flinch,
         3.0f + 16.0f * flinch);
    // Subtracts from the height Idle already set, so a zero flinch leaves the idle stance.
    pose.hipsHeight -= 0.035f * flinch;
    return pose;
}

Pose2D Dead(float phase) {
    // The knees give, then the body falls backwards onto the ground and stays there.
    const float buckle = Bump(phase, 0.0f, 0.25f, 0.45f, 0.8f);
    // The fall runs from phase 0.1 to 0.7 and is squared to gather speed: at 0.4, t is 0.5 and
    // fall 0.25, so the body has tipped 22.5 of its 90 degrees.
    const float t = std::clamp((phase - 0.1f) / 0.6f, 0.0f, 1.0f);
    const float fall = t * t;
    Pose2D pose = Idle(0.0f);
    pose[Part2D::Hips] = 90.0f * fall;
    pose[Part2D::Torso] = -2.0f + 10.0f * buckle;
    pose[Part2D::Head] = 12.0f * fall;
    pose[Part2D::ArmUpper] = 60.0f + 60.0f * buckle + 40.0f * fall;
    pose[Part2D::ArmLower] = 30.0f - 25.0f * fall;
    Legs(pose, 5.0f + 35.0f * buckle, 5.0f + 60.0f * buckle, -5.0f + 30.0f * buckle,
         3.0f + 55.0f * buckle);
    // At full fall the height is 0.1 whatever the buckle, which gives the Dead state a steady last
    // pose to hold.
    pose.hipsHeight = Lerp(kRestHipsHeight2D - 0.15f * buckle, 0.1f, fall);
    return pose;
}

}  // namespace

// Entries must follow the order of Clip2D, because InfoOf indexes by enum value.
const std::array<Clip2DInfo, kClip2DCount>& AllClips2D() {
    static const std::array<Clip2DInfo, kClip2DCount> clips = {{
        {Clip2D::Idle, "Idle", 1.6f, true},
        {Clip2D::Run, "Run", 0.5f, true},
        {Clip2D::Shoot, "Shoot", 0.3f, false},
        {Clip2D::Jump, "Jump", 0.6f, false},
        {Clip2D::Damage, "Damage", 0.4f, false},
        {Clip2D::Dead, "Dead", 1.0f, false},
    }};
    return clips;
}

const Clip2DInfo& InfoOf(Clip2D clip) {
    return AllClips2D()[static_cast<std::size_t>(clip)];
}

std::optional<Clip2D> Clip2DForState(std::string_view stateName) {
    for (const Clip2DInfo& info : AllClips2D())
        if (info.name == stateName) return info.clip;
    return std::nullopt;
}

Pose2D SampleClip2D(Clip2D clip, float phase) {
    // NaN would pass through the wrap or clamp below and spread into the pose.
    if (!std::isfinite(phase)) phase = 0.0f;
    // Loops wrap, so 2.25 becomes 0.25 and -0.25 becomes 0.75; one-shots hold their first or last
    // pose outside the range.
    phase = InfoOf(clip).loops ? phase - std::floor(phase) : std::clamp(phase, 0.0f, 1.0f);
    switch (clip) {
        case Clip2D::Idle:
            return Idle(phase);
        case Clip2D::Run:
            return Run(phase);
        case Clip2D::Shoot:
            return Shoot(phase);
        case Clip2D::Jump:
            return Jump(phase);
        case Clip2D::Damage:
            return Damage(phase);
        case Clip2D::Dead:
            return Dead(phase);
    }
    return Pose2D{};
}

const std::array<Figure2DTrigger, kClip2DCount>& Figure2DTriggers() {
    static const std::array<Figure2DTrigger, kClip2DCount> triggers = {{
        {"OnIdle", "Idle"},
        {"OnRun", "Run"},
        {"OnShoot", "Shoot"},
        {"OnJump", "Jump"},
        {"OnDamage", "Damage"},
        {"IsDead", "Dead"},
    }};
    return triggers;
}

// A chosen time of zero or less falls back to the clip's length. Clips are sampled by phase, so a
// 0.6 second shot plays the 0.3 second clip at half speed.
void ConfigureFigure2DAnimator(Animator& animator, float shootSeconds, float jumpSeconds) {
    const auto length = [](Clip2D clip, float chosen) {
        return chosen > 0.0f ? chosen : InfoOf(clip).seconds;
    };
    const auto state = [](Clip2D clip) { return std::string(InfoOf(clip).name); };
    animator.AddState({state(Clip2D::Idle), InfoOf(Clip2D::Idle).seconds, true, ""})
        .AddState({state(Clip2D::Run), InfoOf(Clip2D::Run).seconds, true, ""})
        .AddState({state(Clip2D::Shoot), length(Clip2D::Shoot, shootSeconds), false, "Idle"})
        .AddState({state(Clip2D::Jump), length(Clip2D::Jump, jumpSeconds), false, "Idle"})
        .AddState({state(Clip2D::Damage), InfoOf(Clip2D::Damage).seconds, false, "Idle"})
        .AddState({state(Clip2D::Dead), InfoOf(Clip2D::Dead).seconds, false, ""});
    // The empty source name stands for any state, so a trigger can also lead out of Dead.
    for (const Figure2DTrigger& t : Figure2DTriggers())
        animator.AddTransition({"", std::string(t.state), std::string(t.trigger)});
}

}  // namespace engine
