#include "input/InputState.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

// Keys that drive each virtual button unless a scene binds it.
std::vector<std::string_view> ButtonKeys(std::string_view button) {
    // The views point at literals or, for an unlisted name, at the caller's own text, so the
    // result must not outlive the argument.
    if (button == "Jump") return {"space", "joystick button 0"};
    if (button == "Fire1") return {"left ctrl", "mouse 0"};
    if (button == "Submit") return {"return", "enter", "joystick button 0"};
    if (button == "Cancel") return {"escape", "joystick button 1"};
    // Any other name is taken as a key, so GetButton("a") reads the key "a".
    return {button};
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// At this rate a held key takes a third of a second to bring an axis from 0 to 1.
constexpr float kSensitivity = 3.0f;  // units per second towards a held key
constexpr float kGravity = 3.0f;      // units per second back to rest
constexpr float kMousePerPixel = 0.1f;

}  // namespace

// Only changes count, so a repeated "down" for a held key makes no new press. Both flags can be
// set between two frames, and neither clears the other.
void InputState::Latch::Feed(bool isDown) {
    if (isDown && !held) pressed = true;
    if (!isDown && held) released = true;
    held = isDown;
}

// A press and release between two frames give down, up and heldFrame all true for one frame, and
// all false in the next. `held` is left alone, as it carries over between frames.
void InputState::Latch::LatchFrame() {
    down = pressed;
    up = released;
    heldFrame = held || pressed;  // a tap within one frame still counts as held
    pressed = released = false;
}

// Null for a key that was never fed; the callers read that as not held, pressed or released.
const InputState::Latch* InputState::FindKey(std::string_view key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

bool InputState::KeyHeld(std::string_view key) const {
    const Latch* l = FindKey(key);
    return l && l->heldFrame;
}

// Opposite keys cancel: "left" with "d" gives 0. Two keys for the same direction still count as 1,
// and an unknown axis gives 0.
float InputState::KeyTarget(std::string_view axis) const {
    float value = 0.0f;
    if (axis == "Horizontal") {
        if (KeyHeld("left") || KeyHeld("a")) value -= 1.0f;
        if (KeyHeld("right") || KeyHeld("d")) value += 1.0f;
    } else if (axis == "Vertical") {
        if (KeyHeld("down") || KeyHeld("s")) value -= 1.0f;
        if (KeyHeld("up") || KeyHeld("w")) value += 1.0f;
    }
    return value;
}

bool InputState::GetKey(std::string_view key) const {
    return KeyHeld(key);
}
bool InputState::GetKeyDown(std::string_view key) const {
    const Latch* l = FindKey(key);
    return l && l->down;
}
bool InputState::GetKeyUp(std::string_view key) const {
    const Latch* l = FindKey(key);
    return l && l->up;
}

template <class Test>
bool InputState::AnyButtonKey(std::string_view button, Test test) const {
    if (auto bound = boundButtons_.find(button); bound != boundButtons_.end()) {
        for (const std::string& key : bound->second)
            if (test(key)) return true;
        return false;
    }
    for (auto key : ButtonKeys(button))
        if (test(key)) return true;
    return false;
}

bool InputState::GetButton(std::string_view button) const {
    return AnyButtonKey(button, [this](std::string_view key) { return KeyHeld(key); });
}
bool InputState::GetButtonDown(std::string_view button) const {
    return AnyButtonKey(button, [this](std::string_view key) { return GetKeyDown(key); });
}
bool InputState::GetButtonUp(std::string_view button) const {
    return AnyButtonKey(button, [this](std::string_view key) { return GetKeyUp(key); });
}

void InputState::BindButton(std::string_view button, std::vector<std::string> keys) {
    boundButtons_.insert_or_assign(std::string(button), std::move(keys));
}

void InputState::UnbindButton(std::string_view button) {
    if (auto it = boundButtons_.find(button); it != boundButtons_.end()) boundButtons_.erase(it);
}

float InputState::GetAxis(std::string_view axis) const {
    if (axis == "Mouse X") return mouseDelta_.x * kMousePerPixel;
    if (axis == "Mouse Y") return -mouseDelta_.y * kMousePerPixel;  // screen y grows down
    // An analog value, even 0, takes precedence over the keys. An axis that has no entry reads as
    // 0.
    auto it = axes_.find(axis);
    if (it == axes_.end()) return 0.0f;
    return it->second.analog ? *it->second.analog : it->second.smoothed;
}

// Differs from GetAxis only for key-driven axes, where it skips the smoothing and gives the target
// itself.
float InputState::GetAxisRaw(std::string_view axis) const {
    if (axis == "Mouse X" || axis == "Mouse Y") return GetAxis(axis);
    auto it = axes_.find(axis);
    if (it != axes_.end() && it->second.analog) return *it->second.analog;
    return KeyTarget(axis);
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mouse_[button].heldFrame;
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouse_[button].down;
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouse_[button].up;
}
Touch InputState::GetTouch(int index) const {
    // An index out of range yields a default Touch, whose phase is Began, so callers should stay
    // below touchCount().
    return index >= 0 && index < static_cast<int>(touches_.size())
               ? touches_[static_cast<size_t>(index)]
               : Touch{};
}

void InputState::SetKey(std::string_view key, bool down) {
    auto it = keys_.find(key);
    if (it == keys_.end()) it = keys_.emplace(std::string(key), Latch{}).first;
    it->second.Feed(down);
}

void InputState::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    // Read before Feed overwrites it, since the pointer event below is sent only on a real change.
    const bool was = mouse_[button].held;
    mouse_[button].Feed(down);
    // Mirrored as a key so that "Fire1" can find it among its keys.
    if (button == 0) SetKey("mouse 0", down);
    if (button == 0 && was != down)
        queuedPointer_.push_back(
            {down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, -1, mousePosition_});
}

void InputState::SetMousePosition(const Vec2& position) {
    // Seen by mousePosition() at once; the motion shows in "Mouse X" and "Mouse Y" only after
    // BeginFrame.
    mousePosition_ = position;
    queuedPointer_.push_back({PointerEvent::Kind::Move, -1, position});
}

void InputState::SetTouch(int fingerId, const Vec2& position, bool down, bool uiPointer) {
    // Creates the entry on a finger's first report; LatchTouches removes it once its end has been
    // shown.
    FingerState& f = fingers_[fingerId];
    if (down && !f.down) {
        f.began = true;
        f.ended = false;  // a new press replaces an end not yet reported
        // Motion is measured from the press: down at x = 10 and moved to 14 before the frame gives
        // Began with a delta of 4.
        f.lastPosition = position;
        if (uiPointer) queuedPointer_.push_back({PointerEvent::Kind::Down, fingerId, position});
    } else if (!down && f.down) {
        f.ended = true;
        if (uiPointer) queuedPointer_.push_back({PointerEvent::Kind::Up, fingerId, position});
    } else if (down) {
        if (uiPointer) queuedPointer_.push_back({PointerEvent::Kind::Move, fingerId, position});
    }
    f.down = down;
    f.position = position;
}

// Takes effect at once and is limited to -1..1, so 1.7 reads as 1. std::nullopt keeps the entry,
// and with it the smoothed value the keys have reached.
void InputState::SetAnalogAxis(std::string_view axis, std::optional<float> value) {
    auto it = axes_.find(axis);
    if (it == axes_.end()) it = axes_.emplace(std::string(axis), AxisState{}).first;
    // A value that is no number (a bad scenario line, a broken driver) reads as rest.
    if (value && !std::isfinite(*value)) value = 0.0f;
    it->second.analog =
        value ? std::optional<float>(std::clamp(*value, -1.0f, 1.0f)) : std::nullopt;
}

void InputState::BeginFrame(float dt) {
    for (auto& [name, latch] : keys_) latch.LatchFrame();
    for (Latch& m : mouse_) m.LatchFrame();
    // Covers all motion since the last frame, however many moves were fed.
    mouseDelta_ = mousePosition_ - mouseFrameStart_;
    mouseFrameStart_ = mousePosition_;
    // After the swap the queue holds last frame's events, which the clear drops while keeping the
    // memory for reuse.
    framePointer_.swap(queuedPointer_);
    queuedPointer_.clear();
    frameText_.swap(queuedText_);
    queuedText_.clear();

    // The smoothed value follows the keys even while an analog value hides it.
    for (const char* name : {"Horizontal", "Vertical"}) {
        auto it = axes_.find(std::string_view(name));
        if (it == axes_.end()) it = axes_.emplace(name, AxisState{}).first;
        AxisState& a = it->second;
        const float target = KeyTarget(name);
        if (target != 0.0f) {
            // From 0.8 with the target at -1 and dt 0.02, the axis drops to 0 and then moves to
            // -0.06, instead of first easing down through 0.78.
            if (a.smoothed * target < 0.0f) a.smoothed = 0.0f;  // snap on reversal
            a.smoothed = MoveTowards(a.smoothed, target, kSensitivity * dt);
        } else {
            a.smoothed = MoveTowards(a.smoothed, 0.0f, kGravity * dt);
        }
    }
    LatchTouches();
}

// Rebuilds the frame's touches in order of finger id. Began is tested first, so a finger pressed
// and lifted before the frame still starts with Began.
void InputState::LatchTouches() {
    touches_.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        FingerState& f = it->second;
        Touch t;
        t.fingerId = it->first;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended || !f.down)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vec2(0.0f))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
        // The next delta starts here, so each frame reports only its own motion.
        f.lastPosition = f.position;
        // Kept because the flag is cleared before the test below needs it.
        const bool reportedBegan = f.began;
        f.began = false;
        // A tap within one frame shows Began now and Ended next frame, so both are seen.
        if (!reportedBegan && (f.ended || !f.down)) {
            // erase returns the following entry, so the loop goes on without an increment.
            it = fingers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
