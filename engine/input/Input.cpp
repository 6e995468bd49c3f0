/*
 * Forwards each static call to the input state of the world that is current at that moment, and
 * keeps no state of its own. Keys, buttons and touches fed here show up in the readers only after
 * that world's next BeginFrame, whereas the mouse position and analog axes read back at once.
 */
#include "input/Input.h"

#include "World.h"

namespace engine {
namespace {

// Looked up anew on each call, so reads and feeds follow a change of the current world. Callers
// need a current world to exist.
InputState& Active() {
    return World::Current().input();
}

}  // namespace

bool Input::GetKey(std::string_view key) {
    return Active().GetKey(key);
}
bool Input::GetKeyDown(std::string_view key) {
    return Active().GetKeyDown(key);
}
bool Input::GetKeyUp(std::string_view key) {
    return Active().GetKeyUp(key);
}
bool Input::GetButton(std::string_view button) {
    return Active().GetButton(button);
}
bool Input::GetButtonDown(std::string_view button) {
    return Active().GetButtonDown(button);
}
bool Input::GetButtonUp(std::string_view button) {
    return Active().GetButtonUp(button);
}
float Input::GetAxis(std::string_view axis) {
    return Active().GetAxis(axis);
}
float Input::GetAxisRaw(std::string_view axis) {
    return Active().GetAxisRaw(axis);
}
Vec2 Input::mousePosition() {
    return Active().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return Active().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Active().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Active().GetMouseButtonUp(button);
}
int Input::touchCount() {
    return Active().touchCount();
}
Touch Input::GetTouch(int index) {
    return Active().GetTouch(index);
}
// The reference is to the world's own list, which the next BeginFrame refills; copy it to keep
// events longer.
const std::vector<PointerEvent>& Input::pointerEvents() {
    return Active().pointerEvents();
}
const std::string& Input::inputString() {
    return Active().inputString();
}

// A test that feeds a press has to let a frame begin before GetKeyDown can report it.
void Input::SetKey(std::string_view key, bool down) {
    Active().SetKey(key, down);
}
void Input::SetMouseButton(int button, bool down) {
    Active().SetMouseButton(button, down);
}
void Input::SetMousePosition(const Vec2& position) {
    Active().SetMousePosition(position);
}
void Input::SetTouch(int fingerId, const Vec2& position, bool down, bool uiPointer) {
    Active().SetTouch(fingerId, position, down, uiPointer);
}
void Input::SetAnalogAxis(std::string_view axis, std::optional<float> value) {
    Active().SetAnalogAxis(axis, value);
}
void Input::PushPointerEvent(const PointerEvent& event) {
    Active().PushPointerEvent(event);
}
void Input::AddTextInput(std::string_view text) {
    Active().AddTextInput(text);
}

}  // namespace engine
