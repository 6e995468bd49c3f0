#pragma once
// The widgets of the screens: image, text, button, slider, input field and the pointer-event
// table. Each sits on an object with a RectTransform under a Canvas.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Component.h"
#include "Math.h"
#include "ui/RectTransform.h"

namespace engine {

class Picture;

/// A filled rectangle, optionally showing a picture tinted by its colour.
class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    std::shared_ptr<const Picture> picture;
    float cornerRadius = 0.0f;  // reference pixels
    /// Takes pointer events (and blocks those below it).
    bool raycastTarget = true;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Text drawn inside its rectangle, wrapped at its width.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 24.0f;  // reference pixels
    /// The size while the screen is upright; 0 keeps fontSize.
    float uprightFontSize = 0.0f;
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool raycastTarget = false;
    /// The size in force on the screen as it is now, in reference pixels.
    float currentFontSize() const;
};

/// Something that reacts to the pointer; the UI system finds the nearest one above a hit.
class Selectable : public Component {
  public:
    bool interactable = true;
    /// Takes the keyboard and gamepad focus; hold-type on-screen controls turn it off.
    bool navigable = true;
    bool hovered() const { return hovered_; }
    /// Held down by at least one pointer (several fingers may hold one widget).
    bool pressed() const { return pressCount_ > 0; }
    virtual void PointerDown(const PointerEventData& /*event*/) {}
    virtual void PointerUp(const PointerEventData& /*event*/, bool /*stillOver*/) {}
    virtual void PointerDrag(const PointerEventData& /*event*/) {}

  private:
    friend class UiSystem;
    bool hovered_ = false;
    int pressCount_ = 0;
};

/// A button: colours its Image by state and calls its listeners on a click.
class Button : public Selectable {
  public:
    Color normalColor = Color::Rgb(58, 96, 170);
    Color highlightedColor = Color::Rgb(78, 122, 204);
    Color pressedColor = Color::Rgb(36, 62, 118);
    Color disabledColor = Color::Rgb(90, 90, 100, 0.6f);

    void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Runs the listeners as a click would.
    void Click();
    /// The colour the button shows now.
    Color currentColor() const;
    /// Shows the pressed colour for a moment, as for a press by key.
    void ShowPressed(float seconds) { pressedLookSeconds_ = seconds; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void PointerUp(const PointerEventData& event, bool stillOver) override;

  private:
    void ShowCurrentColor();
    std::vector<std::function<void()>> listeners_;
    float pressedLookSeconds_ = 0.0f;
};

/// A slider from minValue to maxValue, horizontal or upright; dragging moves the value.
class Slider : public Selectable {
  public:
    /// Which way the value grows along the bar.
    enum class Direction { LeftToRight, BottomToTop };
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value() const { return value_; }
    void SetValue(float v);
    bool wholeNumbers = false;
    /// Draws the handle; a bar that only shows a value (a health bar) goes without.
    bool showsHandle = true;
    /// The fill's colour; unset, the focus colour, or grey while not interactable.
    std::optional<Color> fillColor;
    std::vector<std::function<void(float)>> onValueChanged;
    /// Position of the handle along the bar, 0 to 1.
    float normalizedValue() const;

    void PointerDown(const PointerEventData& event) override;
    void PointerDrag(const PointerEventData& event) override;

  private:
    void SetFromPointer(const Vec2& position);
    float value_ = 0.0f;
};

/// A single-line text entry; it takes typed text while focused.
class InputField : public Selectable {
  public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    bool focused() const { return focused_; }
    void Focus();
    /// Focuses as a key press does: that key and this frame's text are not typed.
    void FocusByKey();
    void Blur();
    /// Types text as a keyboard would (respects the limit).
    void Type(std::string_view typed);
    void Backspace();

    void PointerDown(const PointerEventData& event) override;
    void Update() override;

  private:
    bool focused_ = false;
    bool skipKeysThisFrame_ = false;
};

/// Pointer-down and pointer-up entries that call listeners with the event.
class EventTrigger : public Component {
  public:
    enum class Type { PointerDown, PointerUp };
    struct Entry {
        Type type;
        std::function<void(const PointerEventData&)> callback;
    };
    std::vector<Entry> triggers;
    void Add(Type type, std::function<void(const PointerEventData&)> callback) {
        triggers.push_back({type, std::move(callback)});
    }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
};

}  // namespace engine
