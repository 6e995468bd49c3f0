#pragma once
// How a 3D transform maps to a pose in the x-y plane. The 2D angle is the turn about z of the
// object's up axis, so a rotation of 180 degrees about y (facing left) keeps a body upright
// rather than turning it upside down. What the angle leaves of the rotation (the facing) is
// kept apart and put back unchanged whenever the body turns:
//   rotation = AboutZ(angle) * facing.
#include "Math.h"

namespace engine::detail {

/// Radians about z of the rotation's up axis (0 when that axis points along z).
float PlanarAngle(const Quat& rotation);
/// A rotation of `radians` about z.
Quat AboutZ(float radians);
/// The part of `rotation` that is not its planar angle.
Quat FacingOf(const Quat& rotation, float planarAngle);

}  // namespace engine::detail
