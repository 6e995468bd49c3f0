/*
 * Draws anti-aliased shapes into an 8-bit RGBA buffer. Each shape method passes its bounds and a
 * signed distance function to BlendShape, which turns distance into coverage and lets BlendPixel
 * mix the colour in. SetPixel and Fill overwrite pixels instead of blending. Changes raise
 * version_, which tells users of the pixels that their copy is out of date.
 */
#include "render/Picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Rounds to nearest, so 0.5 becomes 128; values outside 0..1 are clamped, as the cast would not
// preserve them.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float RoundedRectDistance(glm::vec2 point, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 halfSize = (max - min) * 0.5f;
    // At half the shorter side the ends become half circles; a larger radius has no further
    // effect. The clamp needs max to be no smaller than min on both axes.
    radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    // q measures from the rectangle of the corner centres. For a 10 x 10 square with radius 2, the
    // middle has q = -3 and distance -5, while the square's sharp corner has q = 2 and distance
    // 2.83 - 2 = 0.83, just outside.
    const glm::vec2 q = glm::abs(point - centre) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 point, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    // Clamping t to the ends gives lines their round caps: from (0, 0) to (10, 0), the point (13,
    // 4) is measured from (10, 0) and is 5 away. A segment of zero length acts as a point.
    const float t = lengthSquared > 0.0f
                        ? std::clamp(glm::dot(point - from, along) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return glm::length(point - (from + along * t));
}

}  // namespace

Picture::Picture(int width, int height, Color fill) : width_(width), height_(height) {
    // Checked before the resize, where a negative size would convert to a huge one.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Picture size must be positive, got " + std::to_string(width) +
                                    "x" + std::to_string(height));
    }
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    Fill(fill);
}

Color Picture::GetPixel(int x, int y) const {
    // Reads outside the picture give transparent black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    const std::size_t index = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Color{pixels_[index] / 255.0f, pixels_[index + 1] / 255.0f, pixels_[index + 2] / 255.0f,
                 pixels_[index + 3] / 255.0f};
}

void Picture::SetPixel(int x, int y, Color color) {
    // Writes outside are ignored and leave the version as it is.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t index = (static_cast<std::size_t>(y) * width_ + x) * 4;
    pixels_[index] = ToByte(color.r);
    pixels_[index + 1] = ToByte(color.g);
    pixels_[index + 2] = ToByte(color.b);
    pixels_[index + 3] = ToByte(color.a);
    ++version_;
}

void Picture::Fill(Color color) {
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b),
                                  ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
    ++version_;
}

// Does no bounds check, so x and y must already be clipped, and leaves the version to BlendShape,
// which raises it once per shape.
void Picture::BlendPixel(int x, int y, Color color, float coverage) {
    const std::size_t index = (static_cast<std::size_t>(y) * width_ + x) * 4;
    const float sourceAlpha = color.a * coverage;
    const float destAlpha = pixels_[index + 3] / 255.0f;
    const float outAlpha = sourceAlpha + destAlpha * (1.0f - sourceAlpha);
    // Nothing is visible in either layer, and the division below needs a positive alpha.
    if (outAlpha <= 0.0f) return;
    const float source[3] = {color.r, color.g, color.b};
    for (int channel = 0; channel < 3; ++channel) {
        const float dest = pixels_[index + channel] / 255.0f;
        // Dividing by outAlpha returns to straight alpha. Opaque red at coverage 0.5 over a
        // transparent pixel stays 255 red with alpha 128, so soft edges do not darken; over opaque
        // black it becomes 128 red with alpha 255.
        pixels_[index + channel] = ToByte(
            (source[channel] * sourceAlpha + dest * destAlpha * (1.0f - sourceAlpha)) / outAlpha);
    }
    pixels_[index + 3] = ToByte(outAlpha);
}

template <typename SignedDistance>
void Picture::BlendShape(glm::vec2 boundsMin, glm::vec2 boundsMax, Color color,
                         SignedDistance distance) {
    // The extra pixel on each side leaves room for the soft edge, and clipping to the picture
    // keeps BlendPixel's index valid. A shape wholly outside gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y - 1.0f)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(boundsMax.x + 1.0f)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(boundsMax.y + 1.0f)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // A pixel centre on the edge gets half coverage, and the ramp ends half a pixel to
            // either side. A rectangle starting at x = 2 therefore stays sharp: pixel 2 has
            // distance -0.5 and is full, pixel 1 has 0.5 and is untouched.
            const float coverage = std::clamp(0.5f - distance(centre), 0.0f, 1.0f);
            if (coverage > 0.0f) BlendPixel(x, y, color, coverage);
        }
    }
    ++version_;
}

void Picture::FillRect(glm::vec2 min, glm::vec2 max, Color color) {
    FillRoundedRect(min, max, 0.0f, color);
}

void Picture::FillCircle(glm::vec2 centre, float radius, Color color) {
    BlendShape(centre - glm::vec2(radius), centre + glm::vec2(radius), color,
               [&](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void Picture::DrawRing(glm::vec2 centre, float outerRadius, float thickness, Color color) {
    // The ring is a band around its middle radius: outer radius 10 and thickness 4 give middle 8
    // and a band from 6 to 10.
    const float middle = outerRadius - thickness * 0.5f;
    BlendShape(
        centre - glm::vec2(outerRadius), centre + glm::vec2(outerRadius), color,
        [&](glm::vec2 p) { return std::abs(glm::length(p - centre) - middle) - thickness * 0.5f; });
}

void Picture::DrawLine(glm::vec2 from, glm::vec2 to, float thickness, Color color) {
    const glm::vec2 pad(thickness * 0.5f);
    BlendShape(glm::min(from, to) - pad, glm::max(from, to) + pad, color,
               [&](glm::vec2 p) { return SegmentDistance(p, from, to) - thickness * 0.5f; });
}

void Picture::FillRoundedRect(glm::vec2 min, glm::vec2 max, float cornerRadius, Color color) {
    BlendShape(min, max, color,
               [&](glm::vec2 p) { return RoundedRectDistance(p, min, max, cornerRadius); });
}

void Picture::DrawRoundedRectOutline(glm::vec2 min, glm::vec2 max, float cornerRadius,
                                     float thickness, Color color) {
    BlendShape(min, max, color, [&](glm::vec2 p) {
        // The maximum with the negated inner distance cuts the inner rectangle out of the outer
        // one, so the border grows inwards. Reducing the inner radius by the thickness keeps the
        // corners concentric and the border evenly wide.
        return std::max(
            RoundedRectDistance(p, min, max, cornerRadius),
            -RoundedRectDistance(p, min + glm::vec2(thickness), max - glm::vec2(thickness),
                                 std::max(0.0f, cornerRadius - thickness)));
    });
}

}  // namespace engine
