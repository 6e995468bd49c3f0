#pragma once
// The brawler fighter's template, the same for the own fighter and the others: the humanoid in
// look 0 (SetUpCharacter dresses it) with its animator, whose punch and kick last as long as
// the attacks, a dynamic body that never tips over, a capsule, a sound source, the hit sparks,
// the floating name label and the health bar, PlayerController and PlayerHealth. Its
// knock-out makes the ragdoll of SpawnFighterRagdoll.
#include "Template.h"

namespace GangFighter {

inline constexpr float kPunchTime = 0.45f;
inline constexpr float kKickTime = 0.6f;
inline constexpr float kFighterMass = 70.0f;
inline constexpr float kCapsuleRadius = 0.35f;
inline constexpr float kCapsuleHeight = 1.8f;
/// A hop of about 1.2 units.
inline constexpr float kJumpPower = 5.0f;
inline constexpr float kNameHeight = 2.25f;       // above the feet
inline constexpr float kHealthBarHeight = 2.05f;  // above the feet

engine::Template FighterTemplate();

}  // namespace GangFighter
