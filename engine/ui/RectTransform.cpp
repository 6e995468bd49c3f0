/*
 * Computes widget rectangles in screen pixels from anchors and offsets. screenRect asks the parent
 * for its rectangle first, so a call climbs until it meets a canvas or an object whose parent has
 * no RectTransform. Nothing is cached, so changes to a parent or the screen size show in the next
 * call.
 */
#include "ui/RectTransform.h"

#include <algorithm>

#include "Application.h"
#include "GameObject.h"
#include "ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {margin, margin};
    offsetMax = {-margin, -margin};
    return *this;
}

RectTransform& RectTransform::Place(const Vec2& anchor, const Vec2& size, const Vec2& offset) {
    anchorMin = anchorMax = anchor;
    // The anchor also picks the point of the widget that is pinned: anchor (0.5, 1), size (200,
    // 50) and offset (0, -20) give offsets (-100, -70) to (100, -20).
    offsetMin = offset - anchor * size;
    offsetMax = offsetMin + size;
    return *this;
}

Canvas* RectTransform::canvas() const {
    // The search starts at the widget's own object and the nearest canvas wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::screenRect() const {
    const Transform* parentTransform = transform().parent();
    const RectTransform* parent =
        parentTransform ? parentTransform->gameObject().GetComponent<RectTransform>() : nullptr;
    const bool isCanvasRoot = gameObject().GetComponent<Canvas>() != nullptr;
    Rect base;
    float scale = 1.0f;
    if (parent && !isCanvasRoot) {
        base = parent->screenRect();
        const Canvas* c = canvas();
        scale = c ? c->scaleFactor() : 1.0f;
    } else {
        // A canvas (or a loose widget) covers the screen; a widget right under a canvas object
        // that has no rectangle of its own still scales with that canvas.
        base = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        // A canvas ignores its own anchors and offsets, even when it sits inside another widget.
        if (isCanvasRoot) return base;
        const Canvas* c = canvas();
        scale = c ? c->scaleFactor() : 1.0f;
    }
    // Only the offsets are scaled; the base rectangle is already in screen pixels.
    const float left = base.x + anchorMin.x * base.width + offsetMin.x * scale;
    const float top = base.y + anchorMin.y * base.height + offsetMin.y * scale;
    const float right = base.x + anchorMax.x * base.width + offsetMax.x * scale;
    const float bottom = base.y + anchorMax.y * base.height + offsetMax.y * scale;
    // Offsets larger than the parent would give a negative size; it becomes 0, and such a
    // rectangle contains no point.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

float Canvas::scaleFactor() const {
    const float sx = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float sy = static_cast<float>(Screen::height()) / referenceResolution.y;
    // The smaller ratio keeps the reference area on screen: 1920x1440 against 1280x720 gives
    // min(1.5, 2) = 1.5.
    return std::min(sx, sy);
}

}  // namespace engine
