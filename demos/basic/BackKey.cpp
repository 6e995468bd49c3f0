#include "basic/BackKey.h"

#include "Application.h"
#include "Time.h"
#include "input/Input.h"

namespace BasicDemo {

void BackKey::Update() {
    delay += engine::Time::deltaTime();
    if (engine::Input::GetKey("escape") && delay > 1.0f) {
        delay = 0.0f;
        engine::Application::Quit();
    }
}

}  // namespace BasicDemo
