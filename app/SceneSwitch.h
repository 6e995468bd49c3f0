#pragma once
// Moving between the launcher and the games. A switch waits for the end of the frame, then
// runs the current scene's application-quit steps, destroys all of its objects (survivors
// too) and builds the next scene.
#include <string>

#include "Hooks.h"

namespace engine {
class World;
}

namespace lanarcade {

inline constexpr const char* kLauncherScene = "launcher";

class SceneSwitch {
  public:
    /// Installs the end-of-frame step on the world, for as long as the token lives.
    [[nodiscard]] static engine::HookToken Install(engine::World& world);
    /// Leaves the current scene for `scene` at the end of this frame.
    static void Request(const std::string& scene);
    /// Leaves the current scene for `scene` now; only between frames.
    static void Now(engine::World& world, const std::string& scene);
    static bool pending();
};

}  // namespace lanarcade
