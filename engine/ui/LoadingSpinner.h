#pragma once
// The picture of a loading spinner: a ring of dots that fade in from faint to full, drawn in
// code. Turning the image that shows it makes it spin.
#include <memory>

namespace engine {
class Picture;
}

namespace engine::ui {

/// A square picture of `pixels` a side: eight white dots of `dotRadius` whose centres lie
/// `ringRadius` from the middle.
std::shared_ptr<const Picture> LoadingSpinnerPicture(int pixels, float ringRadius, float dotRadius);

}  // namespace engine::ui
