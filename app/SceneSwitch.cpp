/*
 * Keeps one requested scene name and carries out the switch from an end-of-frame hook, or at once
 * through Now. An empty name means no request, and a later request replaces an earlier one.
 */
#include "SceneSwitch.h"

#include "World.h"

namespace lanarcade {
namespace {
std::string gPending;
}

engine::HookToken SceneSwitch::Install(engine::World& world) {
    gPending.clear();
    return world.AddFrameEndHook([&world] {
        if (gPending.empty()) return;
        // Now clears gPending while still using its scene argument, so the name must first move to
        // a string of its own.
        const std::string next = std::move(gPending);
        gPending.clear();
        Now(world, next);
    });
}

void SceneSwitch::Now(engine::World& world, const std::string& scene) {
    // Cleared before the old scene ends, so a request made during the switch is kept for the next
    // end of frame.
    gPending.clear();
    world.EndAll();
    world.LoadSceneNow(scene);
}

void SceneSwitch::Request(const std::string& scene) {
    gPending = scene;
}
bool SceneSwitch::pending() {
    return !gPending.empty();
}

}  // namespace lanarcade
