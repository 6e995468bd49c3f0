#include "controls/OnScreenStick.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "World.h"
#include "ui/Canvas.h"
#include "ui/UiBuilder.h"

namespace engine {
namespace {

// Keeps a displacement inside the unit circle, so each axis stays within [-1, 1].
Vec2 WithinUnitCircle(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

float OnScreenStick::Scale() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Vec2 OnScreenStick::TouchDelta() const {
    if (movementRange <= 0.0f) return {0.0f, 0.0f};
    // Screen y grows downwards; the stick's y grows upwards, and its x grows to the left.
    return WithinUnitCircle(-knobOffset_ / movementRange);
}

Vec2 OnScreenStick::KeysDelta() const {
    const InputState& input = gameObject().world().input();
    // The axes already hold the gamepad's stick when it is pushed, else the keys.
    return WithinUnitCircle({-input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")});
}

Vec3 OnScreenStick::delta() const {
    if (held_) return Vec3(TouchDelta(), 0.0f);
    if (readsKeysAndGamepad && HasGameObject()) return Vec3(KeysDelta(), 0.0f);
    return Vec3(0.0f);
}

void OnScreenStick::MoveKnobTo(const Vec2& screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float scale = Scale();
    Vec2 offset = (screenPoint - rect->screenRect().center()) / scale;
    const float length = glm::length(offset);
    if (length > movementRange && length > 0.0f) offset *= movementRange / length;
    knobOffset_ = offset;
}

void OnScreenStick::PointerDown(const PointerEventData& event) {
    // A second finger on a held stick does not take it over.
    if (held_) return;
    held_ = true;
    pointerId_ = event.pointerId;
    MoveKnobTo(event.position);
}

void OnScreenStick::PointerDrag(const PointerEventData& event) {
    if (held_ && event.pointerId == pointerId_) MoveKnobTo(event.position);
}

void OnScreenStick::PointerUp(const PointerEventData& event, bool /*stillOver*/) {
    if (!held_ || event.pointerId != pointerId_) return;
    held_ = false;
    knobOffset_ = {0.0f, 0.0f};
}

void OnScreenStick::OnDestroy() {
    held_ = false;
}

void OnScreenStick::LateUpdate() {
    GameObject* knob = knob_.get();
    if (!knob) return;
    // The knob shows the touch, or what the keys and the gamepad ask for (delta's axes point
    // left and up; the knob's offset points right and down).
    const Vec2 shown = held_ ? knobOffset_ : -Vec2(delta()) * movementRange;
    RectTransform* rect = knob->GetComponent<RectTransform>();
    rect->Place({0.5f, 0.5f}, rect->offsetMax - rect->offsetMin, shown);
}

GameObject& MakeOnScreenStick(GameObject& parent, std::string name, float diameter,
                              float knobDiameter) {
    GameObject& base = ui::MakeImage(parent, std::move(name), Color{1.0f, 1.0f, 1.0f, 0.18f});
    base.GetComponent<Image>()->cornerRadius = diameter * 0.5f;
    ui::Layout(base).Place({0.5f, 0.5f}, {diameter, diameter});
    GameObject& knob = ui::MakeImage(base, "Knob", Color{1.0f, 1.0f, 1.0f, 0.55f});
    knob.GetComponent<Image>()->cornerRadius = knobDiameter * 0.5f;
    // The base takes the pointer; a press on the knob reaches the stick through its parent.
    knob.GetComponent<Image>()->raycastTarget = false;
    ui::Layout(knob).Place({0.5f, 0.5f}, {knobDiameter, knobDiameter});
    OnScreenStick& stick = base.AddComponent<OnScreenStick>();
    stick.movementRange = diameter * 0.35f;
    stick.knob_ = knob;
    return base;
}

}  // namespace engine
