/*
 * Paints a ring of white dots with rising opacity into a new picture, which the caller receives as
 * read-only.
 */
#include "ui/LoadingSpinner.h"

#include <cmath>

#include <glm/vec2.hpp>

#include "render/Picture.h"

namespace engine::ui {

std::shared_ptr<const Picture> LoadingSpinnerPicture(int pixels, float ringRadius,
                                                     float dotRadius) {
    constexpr int kDots = 8;
    constexpr float kTurn = 6.2831853f;
    auto picture = std::make_shared<Picture>(pixels, pixels);
    const glm::vec2 centre{static_cast<float>(pixels) / 2.0f, static_cast<float>(pixels) / 2.0f};
    for (int i = 0; i < kDots; ++i) {
        // Dividing by 8, not 7, keeps the last dot from landing on the first.
        const float angle = static_cast<float>(i) / kDots * kTurn;
        const glm::vec2 at = centre + ringRadius * glm::vec2{std::cos(angle), std::sin(angle)};
        // Here the divisor is 7, so opacity runs from 0.25 at dot 0 to exactly 1 at dot 7.
        const float fade = 0.25f + 0.75f * static_cast<float>(i) / (kDots - 1.0f);
        picture->FillCircle(at, dotRadius, Color{1.0f, 1.0f, 1.0f, fade});
    }
    return picture;
}

}  // namespace engine::ui
