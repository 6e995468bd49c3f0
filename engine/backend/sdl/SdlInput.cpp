#include "sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "input/InputState.h"
#include "sdl/KeyNames.h"

namespace engine {
namespace {

float StickValue(Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 is slightly below -1, which the clamp trims.
    const float value = static_cast<float>(raw) / 32767.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

int EngineMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// An axis from a d-pad if pressed, else from the stick beyond its dead zone, else from the keys.
std::optional<float> AxisValue(bool negative, bool positive, float stick) {
    // Opposite directions held together cancel out, and the stick gets its say. An empty result
    // means this controller has no opinion, which differs from a value of 0.
    if (negative != positive) return positive ? 1.0f : -1.0f;
    if (std::fabs(stick) > SdlInput::kStickDeadZone) return stick;
    return std::nullopt;
}

}  // namespace

SdlInput::~SdlInput() = default;

Vec2 SdlInput::ToScreen(float windowX, float windowY) const {
    return Vec2(windowX, windowY) * options_.pointerScale;
}

int SdlInput::FingerIndex(SDL_FingerID finger, bool allocate) {
    // A known finger keeps its index for as long as it stays down. With 0 and 1 in use, lifting
    // the first frees 0, and the next finger to land gets 0 while the other is still 1.
    if (auto found = fingers_.find(finger); found != fingers_.end()) return found->second;
    if (!allocate) return -1;
    // The lowest free index, as phones number their touches.
    auto taken = [this](int candidate) {
        for (const auto& [id, used] : fingers_) {
            if (used == candidate) return true;
        }
        return false;
    };
    int index = 0;
    while (taken(index)) ++index;
    fingers_[finger] = index;
    return index;
}

bool SdlInput::Handle(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press. It still counts as handled, so the caller does not
            // take it for a foreign event.
            if (event.key.repeat != 0) return true;
            const std::string name = KeyName(event.key.keysym.sym);
            if (!name.empty()) input.SetKey(name, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            input.AddTextInput(event.text.text);
            return true;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger reports itself
            const Vec2 position =
                ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.SetMousePosition(position);
            // The touch starts with the first movement while the left button is held, so a click
            // without movement reports none.
            if (options_.mouseDragsAsTouches && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                mouseDragging_ = true;
                input.SetTouch(kMouseTouchId, position, true, false);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 position =
                ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            input.SetMousePosition(position);
            const int button = EngineMouseButton(event.button.button);
            if (button >= 0) input.SetMouseButton(button, down);
            // Tests the running drag and not the option, so a touch that was begun is ended even
            // if the option is switched off in between.
            if (button == 0 && !down && mouseDragging_) {
                mouseDragging_ = false;
                input.SetTouch(kMouseTouchId, position, false, false);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type != SDL_FINGERUP;
            // Only a down or a motion may claim an index. A motion for an unknown finger is
            // therefore treated as its landing.
            const int index = FingerIndex(event.tfinger.fingerId, down);
            if (index < 0) return true;  // an up for a finger we never saw go down
            const Vec2 position(event.tfinger.x * options_.screenSize.x,
                                event.tfinger.y * options_.screenSize.y);
            // The touch must be reported as up under its old index before that index is given back
            // for reuse.
            input.SetTouch(index, position, down);
            if (!down) fingers_.erase(event.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, while the other controller events carry an
            // instance id. The instance id is looked up here so that removal finds the right
            // handle to close.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                opened_[id].reset(controller);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Forgetting the state before recomputing the axes keeps a stick or d-pad held at the
            // moment of unplugging from driving them for ever.
            controllers_.erase(event.cdevice.which);
            opened_.erase(event.cdevice.which);
            UpdateControllerAxes(input);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            ControllerState& state = controllers_[event.caxis.which];
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                state.stickX = StickValue(event.caxis.value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                state.stickY = -StickValue(event.caxis.value);  // SDL's y grows downwards
            } else {
                // The right stick and the triggers feed no axis.
                return true;
            }
            UpdateControllerAxes(input);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, input);
            return true;
        default:
            return false;
    }
}

void SdlInput::HandleControllerButton(const SDL_ControllerButtonEvent& event, bool down,
                                      InputState& input) {
    ControllerState& state = controllers_[event.which];
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_A:
            input.SetKey("joystick button 0", down);
            return;
        case SDL_CONTROLLER_BUTTON_B:
            input.SetKey("joystick button 1", down);
            return;
        case SDL_CONTROLLER_BUTTON_X:
            input.SetKey("joystick button 2", down);
            return;
        case SDL_CONTROLLER_BUTTON_Y:
            input.SetKey("joystick button 3", down);
            return;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            input.SetKey("joystick button 4", down);
            return;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            input.SetKey("joystick button 5", down);
            return;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            input.SetKey("escape", down);
            return;
        // The d-pad drives the axes for play and feeds keys of its own for menus.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            state.left = down;
            input.SetKey("joystick dpad left", down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            state.right = down;
            input.SetKey("joystick dpad right", down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            state.up = down;
            input.SetKey("joystick dpad up", down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            state.down = down;
            input.SetKey("joystick dpad down", down);
            break;
        default:
            return;
    }
    UpdateControllerAxes(input);
}

void SdlInput::UpdateControllerAxes(InputState& input) {
    // The first controller that is pushed wins; with none pushed the keys drive the axes.
    std::optional<float> horizontal;
    std::optional<float> vertical;
    // Controllers are visited in order of instance id, and each axis is settled separately. If the
    // first has its stick at (0.5, 0.1) and the second holds d-pad up, horizontal is 0.5 from the
    // first and vertical is 1 from the second, because 0.1 lies inside the dead zone.
    for (const auto& [id, state] : controllers_) {
        if (!horizontal) horizontal = AxisValue(state.left, state.right, state.stickX);
        if (!vertical) vertical = AxisValue(state.down, state.up, state.stickY);
    }
    // Both are set on every update, even when empty, so that releasing a stick withdraws its
    // earlier value.
    input.SetAnalogAxis("Horizontal", horizontal);
    input.SetAnalogAxis("Vertical", vertical);
}

}  // namespace engine
