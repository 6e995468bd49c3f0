#pragma once
// The games the program holds, in the order the launcher lists them.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace lanarcade {

struct GameInfo {
    std::string id;           // --game NAME
    std::string title;        // shown in the launcher
    std::string description;  // one line under the title
    std::function<void(engine::World&)> buildScene;
};

const std::vector<GameInfo>& Games();
const GameInfo* FindGame(const std::string& id);

}  // namespace lanarcade
