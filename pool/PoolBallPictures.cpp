#include "pool/PoolBallPictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/Picture.h"

namespace Pool::BallPictures {
namespace {

using engine::Color;

const Color kWhite = Color::Rgb(246, 244, 236);
constexpr float kCentre = kPixels / 2.0f;
constexpr float kRadius = kPixels / 2.0f - 2.0f;
// Half the height of a stripe's band, as a fraction of the radius.
constexpr float kBandHalf = 0.55f;

// How much of the pixel at (x, y) lies inside the ball: anti-aliased over one pixel.
float Coverage(float x, float y) {
    const float d = std::hypot(x + 0.5f - kCentre, y + 0.5f - kCentre);
    return std::clamp(kRadius - d + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<engine::Picture> Draw(int number) {
    auto picture = std::make_shared<engine::Picture>(kPixels, kPixels);
    const Color colour = BallColour(number);
    const bool stripe = IsStripe(number);
    for (int y = 0; y < kPixels; ++y) {
        for (int x = 0; x < kPixels; ++x) {
            const float coverage = Coverage(static_cast<float>(x), static_cast<float>(y));
            if (coverage <= 0.0f) continue;
            const float fromMiddle = std::abs(static_cast<float>(y) + 0.5f - kCentre) / kRadius;
            Color c = stripe && fromMiddle > kBandHalf ? kWhite : colour;
            c.a = coverage;
            picture->SetPixel(x, y, c);
        }
    }
    // A soft light from the top left, so the ball reads as round.
    picture->FillCircle({kCentre - kRadius * 0.42f, kCentre - kRadius * 0.45f}, kRadius * 0.16f,
                        Color{1.0f, 1.0f, 1.0f, 0.45f});
    picture->FillCircle({kCentre, kCentre}, kPixels * kSpotRadius, kWhite);
    return picture;
}

}  // namespace

Color BallColour(int number) {
    static const std::array<Color, 8> kColours = {
        Color::Rgb(246, 244, 236),  // the cue ball
        Color::Rgb(247, 196, 22),   // yellow
        Color::Rgb(28, 78, 196),    // blue
        Color::Rgb(214, 36, 36),    // red
        Color::Rgb(104, 46, 156),   // purple
        Color::Rgb(244, 118, 22),   // orange
        Color::Rgb(22, 128, 64),    // green
        Color::Rgb(128, 30, 34),    // maroon
    };
    if (number == 8) return Color::Rgb(18, 18, 20);
    if (number >= 0 && number <= 7) return kColours[static_cast<size_t>(number)];
    if (IsStripe(number)) return kColours[static_cast<size_t>(number - 8)];
    return kWhite;
}

bool IsStripe(int number) {
    return number >= 9 && number <= 15;
}

std::shared_ptr<const engine::Picture> Ball(int number) {
    if (number < 1 || number > 15) return nullptr;
    static const std::array<std::shared_ptr<const engine::Picture>, 15> kBalls = [] {
        std::array<std::shared_ptr<const engine::Picture>, 15> balls;
        for (int n = 1; n <= 15; ++n) balls[static_cast<size_t>(n - 1)] = Draw(n);
        return balls;
    }();
    return kBalls[static_cast<size_t>(number - 1)];
}

}  // namespace Pool::BallPictures
