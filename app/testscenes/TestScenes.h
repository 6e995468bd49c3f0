#pragma once
// Scenes for looking at the engine's parts by eye, apart from the games: `--scene NAME` opens
// one; the launcher does not list them.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace lanarcade {

struct TestScene {
    std::string id;  // --scene NAME
    std::string description;
    std::function<void(engine::World&)> buildScene;
};

const std::vector<TestScene>& TestScenes();
const TestScene* FindTestScene(const std::string& id);

}  // namespace lanarcade
