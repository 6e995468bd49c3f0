#pragma once

#include <memory>

#include "Component.h"
#include "Math.h"
#include "render/Picture.h"

namespace engine {

// A flat picture in the object's x-y plane, facing -z (a 2D scene's camera looks along +z).
// Without a picture it draws a plain rectangle of its colour.
class SpriteRenderer : public Component {
  public:
    std::shared_ptr<const Picture> sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // World size before the object's scale; zero means the picture's pixels / pixelsPerUnit.
    Vec2 size{0.0f, 0.0f};
    float pixelsPerUnit = 100.0f;
    bool flipX = false;
    bool flipY = false;
    // Higher orders draw later, over lower ones.
    int sortingOrder = 0;

    Vec2 WorldSize() const {
        if (size.x > 0.0f && size.y > 0.0f) return size;
        if (!sprite) return {1.0f, 1.0f};
        return {static_cast<float>(sprite->Width()) / pixelsPerUnit,
                static_cast<float>(sprite->Height()) / pixelsPerUnit};
    }
};

}  // namespace engine
