#include "ui/RectTransform.h"

#include <algorithm>

#include "Application.h"
#include "GameObject.h"
#include "ui/Canvas.h"

namespace engine {

namespace {

Placement Stretched(float margin) {
    return {{0, 0}, {1, 1}, {margin, margin}, {-margin, -margin}};
}

Placement Placed(const Vec2& anchor, const Vec2& size, const Vec2& offset) {
    const Vec2 min = offset - anchor * size;
    return {anchor, anchor, min, min + size};
}

}  // namespace

RectTransform& RectTransform::Stretch(float margin) {
    Assign(Stretched(margin));
    return *this;
}

RectTransform& RectTransform::Place(const Vec2& anchor, const Vec2& size, const Vec2& offset) {
    Assign(Placed(anchor, size, offset));
    return *this;
}

void RectTransform::Assign(const Placement& p) {
    anchorMin = p.anchorMin;
    anchorMax = p.anchorMax;
    offsetMin = p.offsetMin;
    offsetMax = p.offsetMax;
}

RectTransform& RectTransform::StretchUpright(float margin) {
    upright = Stretched(margin);
    return *this;
}

RectTransform& RectTransform::PlaceUpright(const Vec2& anchor, const Vec2& size,
                                           const Vec2& offset) {
    upright = Placed(anchor, size, offset);
    return *this;
}

Placement RectTransform::placement() const {
    if (upright && Canvas::upright()) return *upright;
    return {anchorMin, anchorMax, offsetMin, offsetMax};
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
        if (isCanvasRoot) return base;
        const Canvas* c = canvas();
        scale = c ? c->scaleFactor() : 1.0f;
    }
    const Placement p = placement();
    const float left = base.x + p.anchorMin.x * base.width + p.offsetMin.x * scale;
    const float top = base.y + p.anchorMin.y * base.height + p.offsetMin.y * scale;
    const float right = base.x + p.anchorMax.x * base.width + p.offsetMax.x * scale;
    const float bottom = base.y + p.anchorMax.y * base.height + p.offsetMax.y * scale;
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool Canvas::upright() {
    return Screen::height() > Screen::width();
}

float Canvas::scaleFactor() const {
    const Vec2 reference = upright() ? uprightReferenceResolution : referenceResolution;
    const float sx = static_cast<float>(Screen::width()) / reference.x;
    const float sy = static_cast<float>(Screen::height()) / reference.y;
    return std::min(sx, sy);
}

}  // namespace engine
