#pragma once

#include <map>
#include <memory>
#include <optional>

#include <SDL.h>

#include "Math.h"

namespace engine {

class InputState;

// Turns SDL's input events into feeding calls on a world's input: keys, mouse, fingers and
// game controllers. It needs no window, so tests can feed it synthetic events.
class SdlInput {
  public:
    struct Options {
        // Screen pixels per window coordinate (above 1 on high-density displays).
        float pointerScale = 1.0f;
        // Finger positions arrive as fractions of the window; this is its size in screen pixels.
        Vec2 screenSize{1280.0f, 720.0f};
        // A drag with the left button also reports a touch. Off by default: the engine's
        // Input queues a second UI pointer for every fed touch, which would click twice.
        bool mouseDragsAsTouches = true;
    };

    static constexpr float kStickDeadZone = 0.2f;
    static constexpr int kMouseTouchId = 1000;

    SdlInput() = default;
    explicit SdlInput(Options options) : options_(options) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void SetOptions(const Options& options) { options_ = options; }
    const Options& options() const { return options_; }

    // Feeds one event into `input`; returns false for events that are not input.
    bool Handle(const SDL_Event& event, InputState& input);

  private:
    struct ControllerState {
        float stickX = 0.0f;
        float stickY = 0.0f;  // up is positive
        bool left = false, right = false, up = false, down = false;
    };
    struct ControllerCloser {
        void operator()(SDL_GameController* controller) const {
            SDL_GameControllerClose(controller);
        }
    };

    Vec2 ToScreen(float windowX, float windowY) const;
    int FingerIndex(SDL_FingerID finger, bool allocate);
    void HandleControllerButton(const SDL_ControllerButtonEvent& event, bool down,
                                InputState& input);
    void UpdateControllerAxes(InputState& input);

    Options options_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, ControllerState> controllers_;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> opened_;
    bool mouseDragging_ = false;
};

}  // namespace engine
