#include "ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GameObject.h"
#include "Time.h"
#include "input/Input.h"
#include "ui/Canvas.h"

namespace engine {

float Text::currentFontSize() const {
    return uprightFontSize > 0.0f && Canvas::upright() ? uprightFontSize : fontSize;
}

// --- Button ---

void Button::Click() {
    if (!interactable) return;
    auto listeners = listeners_;  // a listener may change the list
    for (auto& listener : listeners) listener();
}

Color Button::currentColor() const {
    if (!interactable) return disabledColor;
    if (pressed() || pressedLookSeconds_ > 0.0f) return pressedColor;
    if (hovered()) return highlightedColor;
    return normalColor;
}

// A scene built at the end of a frame is drawn once before any Start: the colour is set at
// Awake so that first frame never shows the image's plain white; Start sets it again for an
// Image added after the button outside a build.
void Button::Awake() {
    ShowCurrentColor();
}

void Button::Start() {
    ShowCurrentColor();
}

void Button::LateUpdate() {
    pressedLookSeconds_ = std::max(0.0f, pressedLookSeconds_ - Time::unscaledDeltaTime());
    ShowCurrentColor();
}

void Button::PointerUp(const PointerEventData& /*event*/, bool stillOver) {
    if (stillOver) Click();
    ShowCurrentColor();
}

void Button::ShowCurrentColor() {
    if (Image* image = GetComponent<Image>()) image->color = currentColor();
}

// --- Slider ---

void Slider::SetValue(float v) {
    // std::clamp is undefined when its low bound exceeds its high one, so the ends are sorted and
    // a slider may run backwards.
    float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    // A drag that stays on one value stops here, as does a listener that sets the same value
    // again.
    if (clamped == value_) return;
    value_ = clamped;
    auto listeners = onValueChanged;
    for (auto& listener : listeners) listener(value_);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(const Vec2& position) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->screenRect();
    const bool upright = direction == Direction::BottomToTop;
    const float length = upright ? r.height : r.width;
    if (length <= 0) return;
    const float along = upright ? r.y + r.height - position.y : position.x - r.x;
    const float t = std::clamp(along / length, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::PointerDown(const PointerEventData& event) {
    SetFromPointer(event.position);
}
void Slider::PointerDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

// --- InputField ---

void InputField::Focus() {
    focused_ = true;
}

void InputField::FocusByKey() {
    Focus();
    skipKeysThisFrame_ = true;
}

void InputField::Blur() {
    if (!focused_) return;
    focused_ = false;
    auto listeners = onEndEdit;
    for (auto& listener : listeners) listener(text);
}

namespace {
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so a two-byte "é" counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
}  // namespace

void InputField::Type(std::string_view typed) {
    if (typed.empty()) return;
    std::string next = text;
    for (size_t i = 0; i < typed.size();) {
        // One UTF-8 sequence at a time, so the limit never cuts a character in half.
        size_t len = 1;
        while (i + len < typed.size() &&
               (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80)
            ++len;
        // Rechecked against the growing text: with limit 5, typing "xy" after "abcd" adds just the
        // x.
        if (characterLimit > 0 && CodePoints(next) >= static_cast<size_t>(characterLimit)) break;
        next.append(typed.substr(i, len));
        i += len;
    }
    if (next == text) return;
    text = std::move(next);
    auto listeners = onValueChanged;
    for (auto& listener : listeners) listener(text);
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Steps back to the lead byte: in "aé" (3 bytes) cut goes from 2 to 1, and "a" remains.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    auto listeners = onValueChanged;
    for (auto& listener : listeners) listener(text);
}

void InputField::PointerDown(const PointerEventData& /*event*/) {
    if (interactable) Focus();
}

void InputField::Update() {
    if (std::exchange(skipKeysThisFrame_, false) || !focused_) return;
    Type(Input::inputString());
    if (Input::GetKeyDown("backspace")) Backspace();
    if (Input::GetKeyDown("return") || Input::GetKeyDown("enter")) Blur();
}

// --- EventTrigger ---

void EventTrigger::OnPointerDown(const PointerEventData& event) {
    auto entries = triggers;
    for (auto& e : entries)
        if (e.type == Type::PointerDown && e.callback) e.callback(event);
}

void EventTrigger::OnPointerUp(const PointerEventData& event) {
    auto entries = triggers;
    for (auto& e : entries)
        if (e.type == Type::PointerUp && e.callback) e.callback(event);
}

}  // namespace engine
