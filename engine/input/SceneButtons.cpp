#include "input/SceneButtons.h"

#include <algorithm>
#include <utility>

#include "World.h"

namespace engine {

SceneButtons::~SceneButtons() {
    for (const std::string& button : bound_) world_.input().UnbindButton(button);
}

void SceneButtons::Bind(std::string_view button, std::vector<std::string> keys) {
    world_.input().BindButton(button, std::move(keys));
    if (std::find(bound_.begin(), bound_.end(), button) == bound_.end())
        bound_.emplace_back(button);
}

void BindSceneButton(World& world, std::string_view button, std::vector<std::string> keys) {
    world.services().Get<SceneButtons>().Bind(button, std::move(keys));
}

}  // namespace engine
