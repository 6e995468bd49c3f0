#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Math.h"

namespace engine {

// A CPU-side RGBA image drawn in code. Row 0 is the top row, coordinates are in pixels
// with y pointing down; shape edges are anti-aliased over one pixel.
// The renderer uploads a picture once and again whenever Version() changes.
class Picture {
  public:
    Picture(int width, int height, Color fill = Color{0.0f, 0.0f, 0.0f, 0.0f});

    int Width() const { return width_; }
    int Height() const { return height_; }
    // 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::uint64_t Version() const { return version_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    void Fill(Color color);
    void FillRect(glm::vec2 min, glm::vec2 max, Color color);
    void FillCircle(glm::vec2 centre, float radius, Color color);
    // A ring whose outer edge has the given radius.
    void DrawRing(glm::vec2 centre, float outerRadius, float thickness, Color color);
    // A line with round caps.
    void DrawLine(glm::vec2 from, glm::vec2 to, float thickness, Color color);
    void FillRoundedRect(glm::vec2 min, glm::vec2 max, float cornerRadius, Color color);
    void DrawRoundedRectOutline(glm::vec2 min, glm::vec2 max, float cornerRadius, float thickness,
                                Color color);

  private:
    // Blends `color` over every pixel whose centre lies inside the shape; `distance` is the
    // signed distance from a point to the shape's edge (negative inside).
    template <typename SignedDistance>
    void BlendShape(glm::vec2 boundsMin, glm::vec2 boundsMax, Color color, SignedDistance distance);
    void BlendPixel(int x, int y, Color color, float coverage);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
