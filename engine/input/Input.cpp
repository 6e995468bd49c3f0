#include "input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {

struct Latch {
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

struct State {
    std::map<std::string, Latch, std::less<>> keys;
    Latch mouse[3];
    Vec2 mousePosition{0.0f};
    Vec2 mouseFrameStart{0.0f};
    Vec2 mouseDelta{0.0f};
    std::map<std::string, AxisState, std::less<>> axes;
    std::map<int, FingerState> fingers;
    std::vector<Touch> touches;
    std::vector<PointerEvent> queuedPointer;
    std::vector<PointerEvent> framePointer;
    std::string queuedText;
    std::string frameText;
};

State& S() {
    static State s;
    return s;
}

void Feed(Latch& l, bool down) {
    if (down && !l.held) l.pressed = true;
    if (!down && l.held) l.released = true;
    l.held = down;
}

void LatchFrame(Latch& l) {
    l.down = l.pressed;
    l.up = l.released;
    l.heldFrame = l.held || l.pressed;  // a tap within one frame still counts as held
    l.pressed = l.released = false;
}

const Latch* FindKey(std::string_view key) {
    auto& keys = S().keys;
    auto it = keys.find(key);
    return it == keys.end() ? nullptr : &it->second;
}

bool KeyHeld(std::string_view key) {
    const Latch* l = FindKey(key);
    return l && l->heldFrame;
}

// Keys that drive each virtual button.
std::vector<std::string_view> ButtonKeys(std::string_view button) {
    if (button == "Jump") return {"space", "joystick button 0"};
    if (button == "Fire1") return {"left ctrl", "mouse 0"};
    if (button == "Submit") return {"return", "enter", "joystick button 0"};
    if (button == "Cancel") return {"escape", "joystick button 1"};
    return {button};
}

float KeyTarget(std::string_view axis) {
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

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

constexpr float kSensitivity = 3.0f;  // units per second towards a held key
constexpr float kGravity = 3.0f;      // units per second back to rest
constexpr float kMousePerPixel = 0.1f;

}  // namespace

bool Input::GetKey(std::string_view key) {
    return KeyHeld(key);
}
bool Input::GetKeyDown(std::string_view key) {
    const Latch* l = FindKey(key);
    return l && l->down;
}
bool Input::GetKeyUp(std::string_view key) {
    const Latch* l = FindKey(key);
    return l && l->up;
}

bool Input::GetButton(std::string_view button) {
    for (auto key : ButtonKeys(button))
        if (KeyHeld(key)) return true;
    return false;
}
bool Input::GetButtonDown(std::string_view button) {
    for (auto key : ButtonKeys(button))
        if (GetKeyDown(key)) return true;
    return false;
}
bool Input::GetButtonUp(std::string_view button) {
    for (auto key : ButtonKeys(button))
        if (GetKeyUp(key)) return true;
    return false;
}

float Input::GetAxis(std::string_view axis) {
    if (axis == "Mouse X") return S().mouseDelta.x * kMousePerPixel;
    if (axis == "Mouse Y") return -S().mouseDelta.y * kMousePerPixel;  // screen y grows down
    auto& axes = S().axes;
    auto it = axes.find(axis);
    if (it == axes.end()) return 0.0f;
    return it->second.analog ? *it->second.analog : it->second.smoothed;
}

float Input::GetAxisRaw(std::string_view axis) {
    if (axis == "Mouse X" || axis == "Mouse Y") return GetAxis(axis);
    auto& axes = S().axes;
    auto it = axes.find(axis);
    if (it != axes.end() && it->second.analog) return *it->second.analog;
    return KeyTarget(axis);
}

Vec2 Input::mousePosition() {
    return S().mousePosition;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().mouse[button].heldFrame;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && S().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && S().mouse[button].up;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)]
                                                            : Touch{};
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().framePointer;
}
const std::string& Input::inputString() {
    return S().frameText;
}
void Input::AddTextInput(std::string_view text) {
    S().queuedText.append(text);
}

void Input::SetKey(std::string_view key, bool down) {
    auto& keys = S().keys;
    auto it = keys.find(key);
    if (it == keys.end()) it = keys.emplace(std::string(key), Latch{}).first;
    Feed(it->second, down);
}

void Input::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    State& s = S();
    const bool was = s.mouse[button].held;
    Feed(s.mouse[button], down);
    if (button == 0) SetKey("mouse 0", down);
    if (button == 0 && was != down)
        s.queuedPointer.push_back(
            {down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, -1, s.mousePosition});
}

void Input::SetMousePosition(const Vec2& position) {
    State& s = S();
    s.mousePosition = position;
    s.queuedPointer.push_back({PointerEvent::Kind::Move, -1, position});
}

void Input::SetTouch(int fingerId, const Vec2& position, bool down, bool uiPointer) {
    State& s = S();
    FingerState& f = s.fingers[fingerId];
    if (down && !f.down) {
        f.began = true;
        f.ended = false;  // a new press replaces an end not yet reported
        f.lastPosition = position;
        if (uiPointer) s.queuedPointer.push_back({PointerEvent::Kind::Down, fingerId, position});
    } else if (!down && f.down) {
        f.ended = true;
        if (uiPointer) s.queuedPointer.push_back({PointerEvent::Kind::Up, fingerId, position});
    } else if (down) {
        if (uiPointer) s.queuedPointer.push_back({PointerEvent::Kind::Move, fingerId, position});
    }
    f.down = down;
    f.position = position;
}

void Input::SetAnalogAxis(std::string_view axis, std::optional<float> value) {
    auto& axes = S().axes;
    auto it = axes.find(axis);
    if (it == axes.end()) it = axes.emplace(std::string(axis), AxisState{}).first;
    // A value that is no number (a bad scenario line, a broken driver) reads as rest.
    if (value && !std::isfinite(*value)) value = 0.0f;
    it->second.analog =
        value ? std::optional<float>(std::clamp(*value, -1.0f, 1.0f)) : std::nullopt;
}

void Input::PushPointerEvent(const PointerEvent& event) {
    S().queuedPointer.push_back(event);
}

void Input::BeginFrame(float dt) {
    State& s = S();
    for (auto& [name, latch] : s.keys) LatchFrame(latch);
    for (Latch& m : s.mouse) LatchFrame(m);
    s.mouseDelta = s.mousePosition - s.mouseFrameStart;
    s.mouseFrameStart = s.mousePosition;
    s.framePointer.swap(s.queuedPointer);
    s.queuedPointer.clear();
    s.frameText.swap(s.queuedText);
    s.queuedText.clear();

    for (const char* name : {"Horizontal", "Vertical"}) {
        auto it = s.axes.find(std::string_view(name));
        if (it == s.axes.end()) it = s.axes.emplace(name, AxisState{}).first;
        AxisState& a = it->second;
        const float target = KeyTarget(name);
        if (target != 0.0f) {
            if (a.smoothed * target < 0.0f) a.smoothed = 0.0f;  // snap on reversal
            a.smoothed = MoveTowards(a.smoothed, target, kSensitivity * dt);
        } else {
            a.smoothed = MoveTowards(a.smoothed, 0.0f, kGravity * dt);
        }
    }

    s.touches.clear();
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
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
        s.touches.push_back(t);
        f.lastPosition = f.position;
        const bool reportedBegan = f.began;
        f.began = false;
        // A tap within one frame shows Began now and Ended next frame, so both are seen.
        if (!reportedBegan && (f.ended || !f.down)) {
            it = s.fingers.erase(it);
        } else {
            ++it;
        }
    }
}

void Input::Reset() {
    S() = State{};
}

}  // namespace engine
