#pragma once
// One world's keys, buttons, axes, mouse and touches. The backend (or the automation driver)
// feeds raw events; BeginFrame latches them once per frame, so every component sees the same
// state during a frame. `Input` reads and feeds the active world's state.
#include <map>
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

class InputState {
  public:
    // --- reading (games, through Input) ---
    /// Key held; names are lower case: "a", "space", "escape", "left", "return", "left shift";
    /// a gamepad's: "joystick button 0" (south), 1 (east), 2 (west), 3 (north), 4 and 5 (left
    /// and right shoulder), "joystick dpad up" (and down, left, right).
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    /// Virtual buttons: "Jump" (space, gamepad south), "Fire1" (left ctrl, mouse 0), "Submit";
    /// a button bound with BindButton reads its bound keys instead.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    /// "Horizontal", "Vertical" (smoothed keys, or an analog source as it stands),
    /// "Mouse X", "Mouse Y" (pointer motion this frame).
    float GetAxis(std::string_view axis) const;
    /// -1, 0 or 1 from keys, or the analog value.
    float GetAxisRaw(std::string_view axis) const;
    /// Pointer position in screen pixels from the top left.
    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;
    /// UI pointer events latched this frame, in order.
    const std::vector<PointerEvent>& pointerEvents() const { return framePointer_; }
    /// Text typed since the last frame (UTF-8).
    const std::string& inputString() const { return frameText_; }

    // --- feeding (backend, automation driver) ---
    void SetKey(std::string_view key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(const Vec2& position);
    /// A finger down, moved or up at a position. A touch that mirrors the mouse (a drag on a
    /// desktop) passes `uiPointer` false: the mouse already feeds the UI.
    void SetTouch(int fingerId, const Vec2& position, bool down, bool uiPointer = true);
    /// An analog value for an axis ("Horizontal", "Vertical"), such as a gamepad stick; it is
    /// read as it stands, without smoothing. std::nullopt gives the axis back to the keys.
    void SetAnalogAxis(std::string_view axis, std::optional<float> value);
    /// The keys that drive a virtual button from now on, in place of its usual ones (a scene's
    /// own choice); UnbindButton gives the button its usual keys back.
    void BindButton(std::string_view button, std::vector<std::string> keys);
    void UnbindButton(std::string_view button);

    /// A UI pointer event without touching mouse or touch state (automation clicks).
    void PushPointerEvent(const PointerEvent& event) { queuedPointer_.push_back(event); }
    /// Typed text (UTF-8), delivered to the focused input field.
    void AddTextInput(std::string_view text) { queuedText_.append(text); }

    // --- driven by the world ---
    /// Latches what was fed since the last frame and moves the smoothed axes.
    void BeginFrame(float unscaledDeltaTime);

  private:
    struct Latch {
        void Feed(bool isDown);
        void LatchFrame();
        bool held = false;     // as fed
        bool pressed = false;  // a press came since the last frame
        bool released = false;
        bool down = false;  // latched for this frame
        bool up = false;
        bool heldFrame = false;
    };
    struct AxisState {
        float smoothed = 0.0f;
        std::optional<float> analog;
    };
    struct FingerState {
        Vec2 position{0.0f};
        Vec2 lastPosition{0.0f};
        bool down = false;
        bool began = false;
        bool ended = false;
    };

    const Latch* FindKey(std::string_view key) const;
    template <class Test>
    bool AnyButtonKey(std::string_view button, Test test) const;
    bool KeyHeld(std::string_view key) const;
    float KeyTarget(std::string_view axis) const;
    void LatchTouches();

    std::map<std::string, Latch, std::less<>> keys_;
    std::map<std::string, std::vector<std::string>, std::less<>> boundButtons_;
    Latch mouse_[3];
    Vec2 mousePosition_{0.0f};
    Vec2 mouseFrameStart_{0.0f};
    Vec2 mouseDelta_{0.0f};
    std::map<std::string, AxisState, std::less<>> axes_;
    std::map<int, FingerState> fingers_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> queuedPointer_;
    std::vector<PointerEvent> framePointer_;
    std::string queuedText_;
    std::string frameText_;
};

}  // namespace engine
