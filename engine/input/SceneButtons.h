#pragma once
// A scene's own keys for a virtual button: the scene binds them while it builds, and the
// binding goes with the scene (a scene service), so the next scene reads the usual keys.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneButtons {
  public:
    explicit SceneButtons(World& world) : world_(world) {}
    ~SceneButtons();
    SceneButtons(const SceneButtons&) = delete;
    SceneButtons& operator=(const SceneButtons&) = delete;

    /// `button` reads `keys` (InputState key names) until the scene unloads.
    void Bind(std::string_view button, std::vector<std::string> keys);

  private:
    World& world_;
    std::vector<std::string> bound_;
};

/// Binds `button` to `keys` for the world's current scene.
void BindSceneButton(World& world, std::string_view button, std::vector<std::string> keys);

}  // namespace engine
