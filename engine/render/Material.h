#pragma once

#include <memory>

#include "Math.h"
#include "render/Picture.h"

namespace engine {

// How a surface looks: a colour, optionally multiplied by a picture, lit or flat.
// Renderers with equal textures and lighting are drawn together in one batch.
struct Material {
    Material() = default;
    explicit Material(Color surfaceColor, std::shared_ptr<const Picture> picture = nullptr,
                      bool litByLight = true)
        : color(surfaceColor), texture(std::move(picture)), lit(litByLight) {}

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<const Picture> texture;
    bool lit = true;
};

}  // namespace engine
