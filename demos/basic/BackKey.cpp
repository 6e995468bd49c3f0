/*
 * Quits the application on a held back key, restarting the pause first.
 */
#include "basic/BackKey.h"

#include "Application.h"
#include "ui/BackKey.h"

namespace BasicDemo {

void BackKey::Update() {
    if (!engine::BackKeyHeldAfterPause(delay)) return;
    delay = 0.0f;
    engine::Application::Quit();
}

}  // namespace BasicDemo
