#pragma once
// The balls as pictures drawn in code, for the score rows: solids in their colour, stripes
// white with a band of it, the black black, each with a white spot where its number sits (the
// number itself is text over the picture, so colour is never the only cue).
#include <memory>

#include "Math.h"

namespace engine {
class Picture;
}

namespace Pool::BallPictures {

inline constexpr int kPixels = 96;
/// The white spot's radius, as a fraction of the picture's side.
inline constexpr float kSpotRadius = 0.27f;

/// The usual colour of ball `number` (0 the cue ball, 1–7 solids, 8 the black, 9–15 stripes,
/// which share the colours of 1–7); white for any other number.
engine::Color BallColour(int number);
/// Whether ball `number` is a stripe (9–15).
bool IsStripe(int number);
/// The picture of ball `number` (1–15), made once and shared; null for any other number.
std::shared_ptr<const engine::Picture> Ball(int number);

}  // namespace Pool::BallPictures
