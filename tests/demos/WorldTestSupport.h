#pragma once
// Driving a real world in tests: frames of a chosen length, bounded waits on a condition,
// and clicks that go through the UI's hit testing like a player's.
#include <chrono>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "GameObject.h"
#include "World.h"
#include "input/Input.h"
#include "ui/RectTransform.h"

namespace worldtest {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Runs frames of `dt` until `seconds` of frame time have passed.
inline void RunFor(engine::World& world, float seconds, float dt = kFrame) {
    for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt) world.Frame(dt);
}

/// Runs frames until the condition holds, at most `maxFrames`. Sockets answer on their own
/// threads, so each frame also gives them a millisecond.
template <class Condition>
bool FrameUntil(engine::World& world, Condition condition, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

/// Presses and releases the pointer over the centre of the named widget, then runs a frame.
/// Whatever is topmost there gets the click, as for a player.
inline void ClickAt(engine::World& world, std::string_view objectName) {
    engine::GameObject* object = world.Find(objectName);
    ASSERT_NE(object, nullptr) << "no active object named " << objectName;
    const engine::Vec2 centre =
        object->GetComponent<engine::RectTransform>()->screenRect().center();
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Down, -1, centre});
    engine::Input::PushPointerEvent({engine::PointerEvent::Kind::Up, -1, centre});
    world.Frame(kFrame);
}

}  // namespace worldtest
