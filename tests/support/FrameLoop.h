#pragma once
// Driving a real world in tests: frames of a chosen length, bounded waits on a condition, and
// clicks that go through the UI's hit testing like a player's.
#include <chrono>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "GameObject.h"
#include "World.h"
#include "input/Input.h"
#include "ui/RectTransform.h"

namespace testsupport {

inline constexpr float kFrame = 1.0f / 60.0f;
/// How long a wait on a condition may take in real time before the test gives up.
inline constexpr auto kFrameWaitLimit = std::chrono::seconds(5);
/// What each frame of a wait leaves to the sockets, which answer on their own threads.
inline constexpr auto kSocketMoment = std::chrono::milliseconds(1);

/// Runs frames of `dt` until `seconds` of frame time have passed.
inline void RunFor(engine::World& world, float seconds, float dt = kFrame) {
    for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt) world.Frame(dt);
}

/// Runs `count` frames, giving the sockets a moment after each.
inline void RunFrames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) {
        world.Frame(kFrame);
        std::this_thread::sleep_for(kSocketMoment);
    }
}

/// Runs frames until the condition holds or kFrameWaitLimit of real time has passed, giving
/// the sockets a moment after each frame; false when the condition never held.
template <class Condition>
bool FrameUntil(engine::World& world, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kFrameWaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Frame(kFrame);
        std::this_thread::sleep_for(kSocketMoment);
    }
    return true;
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

}  // namespace testsupport
