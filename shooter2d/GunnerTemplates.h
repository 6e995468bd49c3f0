#pragma once
// The gunners' templates, one per avatar index and kind: this device's own gunner (tag
// "Player") and the other player's (tag "NetworkPlayer"). Each is the 2D figure in its
// avatar's colours with its animator, a dynamic body that never turns with a box and a circle
// collider, Player2DManager with the scene's values, the foot marker of its ground test, and a
// Gun in its hand aiming along a marker at muzzle height. Also the floating name label.
#include "Template.h"

namespace Shooter2D {

/// A jump of about two units: the push of one physics step (0.02 s) that gives a body of the
/// gunner's mass the upward speed of a two-unit rise against gravity.
inline constexpr float kGunnerMass = 1.0f;
inline constexpr float kJumpForce = 320.0f;
inline constexpr float kShootAnimTime = 0.25f;
inline constexpr float kJumpAnimTime = 0.5f;
/// The circle collider at the gunner's feet; the name label's offset counts in its radius.
inline constexpr float kGunnerFootRadius = 0.4f;
/// The figure's scale, for a gunner about two units tall.
inline constexpr float kGunnerFigureScale = 1.5f;

/// A gunner for avatar `avatar` (0 to 4; std::out_of_range otherwise): this device's own when
/// `local`, else the other player's.
engine::Template GunnerTemplate(int avatar, bool local);
/// The floating name label: a text mesh with PlayerName and Follow.
engine::Template PlayerNameTemplate();

}  // namespace Shooter2D
