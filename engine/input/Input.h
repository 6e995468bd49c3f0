#pragma once
// Keys, buttons, axes, mouse and touches as the games read them: the state of the active
// world (see World::Current), latched once per frame. The calls mean what InputState's do.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Math.h"
#include "input/InputState.h"

namespace engine {

class Input {
  public:
    // --- reading (games) ---
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<PointerEvent>& pointerEvents();
    static const std::string& inputString();

    // --- feeding (tests; the backend and the driver feed their world's InputState) ---
    static void SetKey(std::string_view key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(const Vec2& position);
    static void SetTouch(int fingerId, const Vec2& position, bool down, bool uiPointer = true);
    static void SetAnalogAxis(std::string_view axis, std::optional<float> value);
    static void PushPointerEvent(const PointerEvent& event);
    static void AddTextInput(std::string_view text);
};

}  // namespace engine
