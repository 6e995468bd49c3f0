#pragma once
// Keys, buttons, axes, mouse and touches as the games read them. The backend (or the
// automation driver) feeds raw events; BeginFrame latches them once per frame, so every
// component sees the same state during a frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// A pointer event for the UI: mouse button 0 (id -1) or a finger (its id).
struct PointerEvent {
    enum class Kind { Down, Up, Move } kind = Kind::Move;
    int pointerId = -1;
    Vec2 position{0.0f};
};

class Input {
  public:
    // --- reading (games) ---
    /// Key held; names are lower case: "a", "space", "escape", "left", "return", "left shift".
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    /// Virtual buttons: "Jump" (space, gamepad south), "Fire1" (left ctrl, mouse 0), "Submit".
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    /// "Horizontal", "Vertical" (smoothed keys, or an analog source as it stands),
    /// "Mouse X", "Mouse Y" (pointer motion this frame).
    static float GetAxis(std::string_view axis);
    /// -1, 0 or 1 from keys, or the analog value.
    static float GetAxisRaw(std::string_view axis);
    /// Pointer position in screen pixels from the top left.
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    /// UI pointer events latched this frame, in order.
    static const std::vector<PointerEvent>& pointerEvents();
    /// Text typed since the last frame (UTF-8).
    static const std::string& inputString();

    // --- feeding (backend, automation driver) ---
    static void SetKey(std::string_view key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(const Vec2& position);
    /// A finger down, moved or up at a position. A touch that mirrors the mouse (a drag on a
    /// desktop) passes `uiPointer` false: the mouse already feeds the UI.
    static void SetTouch(int fingerId, const Vec2& position, bool down, bool uiPointer = true);
    /// An analog value for an axis ("Horizontal", "Vertical"), such as a gamepad stick; it is
    /// read as it stands, without smoothing. std::nullopt gives the axis back to the keys.
    static void SetAnalogAxis(std::string_view axis, std::optional<float> value);
    /// A UI pointer event without touching mouse or touch state (automation clicks).
    static void PushPointerEvent(const PointerEvent& event);
    /// Typed text (UTF-8), delivered to the focused input field.
    static void AddTextInput(std::string_view text);

    // --- driven by the world ---
    static void BeginFrame(float unscaledDeltaTime);
    static void Reset();
};

}  // namespace engine
