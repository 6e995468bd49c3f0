#pragma once
// The balls' templates: real balls for the host's physics and mirrored balls for the other
// device. Both look alike: the usual colours, stripes as a white band, and the number on a
// white spot that faces the camera, so colour is never the only cue.
#include "Math.h"
#include "Template.h"

namespace Pool {

/// The colour of ball `number` (0 the cue ball, 8 the black; 9 to 15 share 1 to 7's).
engine::Color BallColour(int number);
/// Whether `number` is a stripe (9 to 15).
constexpr bool IsStripe(int number) {
    return number >= 9 && number <= 15;
}

/// A real ball: a dynamic sphere on its layer with SnookerBallController. Named "CueBall" for
/// 0 and "Ball" + number otherwise.
engine::Template RealBallTemplate(int number);
/// A mirrored ball: kinematic, moved only by the network, with NetworkBall and a trigger
/// volume a little larger than the ball. Named "NetCueBall" for 0, "Ball" + number otherwise.
engine::Template NetworkBallTemplate(int number);

}  // namespace Pool
