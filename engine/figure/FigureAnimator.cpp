/*
 * Fills an animator from two tables: the clip infos give each state its name and length, and
 * FigureTriggers gives the transitions. The two are joined by name alone, so a renamed clip needs
 * its trigger entry changed as well.
 */
#include "figure/FigureAnimator.h"

#include <string>

#include "anim/Animator.h"
#include "figure/PoseClips.h"

namespace engine {

const std::array<FigureTrigger, 11>& FigureTriggers() {
    static const std::array<FigureTrigger, 11> triggers = {{
        {"IsIdle", "Idle"},
        {"IsWalk", "Walk"},
        {"IsWalkBack", "WalkBack"},
        {"IsRun", "Run"},
        {"IsJump", "Jump"},
        {"IsGrab", "Grab"},
        {"IsPunch", "Punch"},
        {"IsKick", "Kick"},
        {"IsAttack", "Attack"},
        {"IsDamage", "Damage"},
        {"IsDead", "Dead"},
    }};
    return triggers;
}

// Only the one-shot states take a chosen time, and zero or less means the clip's own length. The
// looping states use their clip's length regardless of the times passed.
void ConfigureFigureAnimator(Animator& animator, const FigureStateTimes& times) {
    const auto seconds = [](Clip clip, float chosen) {
        return chosen > 0.0f ? chosen : InfoOf(clip).seconds;
    };
    const auto loop = [&](Clip clip) {
        animator.AddState({std::string(InfoOf(clip).name), InfoOf(clip).seconds, true, ""});
    };
    const auto once = [&](Clip clip, float chosen, const char* exitTo) {
        animator.AddState({std::string(InfoOf(clip).name), seconds(clip, chosen), false, exitTo});
    };
    loop(Clip::Idle);  // first: the entry state
    loop(Clip::Walk);
    loop(Clip::WalkBack);
    loop(Clip::Run);
    once(Clip::Jump, times.jump, "Idle");
    once(Clip::Grab, times.grab, "Idle");
    once(Clip::Punch, times.punch, "Idle");
    once(Clip::Kick, times.kick, "Idle");
    once(Clip::Attack, times.attack, "Idle");
    once(Clip::Damage, times.damage, "Idle");
    // The empty exit name leaves Dead with no state to return to by itself.
    once(Clip::Dead, times.dead, "");
    for (const FigureTrigger& t : FigureTriggers())
        animator.AddTransition({"", std::string(t.state), std::string(t.trigger)});
}

}  // namespace engine
