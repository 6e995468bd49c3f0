#include "ui/BackKey.h"

#include "Application.h"
#include "Time.h"
#include "World.h"
#include "input/Input.h"

namespace engine {
namespace {
constexpr const char* kBackKey = "escape";

// A back key that ended the typing in a field has done its job for this press.
bool TakenByAField() {
    World& world = World::Current();
    return world.ui().backKeyTakenFrame == world.time().frameCount();
}
}  // namespace

bool BackKeyHeldAfterPause(float& delay) {
    delay += Time::deltaTime();
    return Input::GetKey(kBackKey) && delay > kBackKeyPause;
}

BackKeyPress::BackKeyPress() : releasedOnce_(!Input::GetKey(kBackKey)) {}

bool BackKeyPress::Acts() {
    if (TakenByAField()) releasedOnce_ = false;
    if (!Input::GetKey(kBackKey)) {
        releasedOnce_ = true;
        return false;
    }
    return releasedOnce_;
}

bool BackKeyPress::Pressed() {
    if (TakenByAField()) releasedOnce_ = false;
    const bool held = Input::GetKey(kBackKey);
    const bool begins = held && !heldBefore_ && releasedOnce_;
    heldBefore_ = held;
    if (!held) releasedOnce_ = true;
    return begins;
}

void QuitOnBackKey::Update() {
    if (!BackKeyHeldAfterPause(delay)) return;
    delay = 0.0f;
    Application::Quit();
}

}  // namespace engine
