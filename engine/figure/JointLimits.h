#pragma once
// The human joint limits of Skeleton.h applied to a turn: how far a joint's turn (the child
// bone's rotation in its parent's space, from rest) lies outside its limits, and the nearest
// turn inside them. The ragdoll uses them to hold its joints where the physics lets them give.
#include "Math.h"
#include "figure/Skeleton.h"

namespace engine {

/// Degrees by which `turn` lies outside `limits` (0 inside): for a hinge, past its range or
/// off its axis; for a cone, past the swing ellipse or the twist.
float DegreesPastLimits(const Quat& turn, const JointLimits& limits);
/// The turn inside `limits` nearest to `turn` (the turn itself when it is inside).
Quat ClampIntoLimits(const Quat& turn, const JointLimits& limits);

}  // namespace engine
