#pragma once
// Reading a world's widgets by name, the way a player sees them.
#include <string>
#include <string_view>

#include "GameObject.h"
#include "World.h"
#include "ui/UiSystem.h"
#include "ui/Widgets.h"

namespace testsupport {

/// Whether the object named `name` exists and is shown.
inline bool ShownIn(const engine::World& world, std::string_view name) {
    const engine::GameObject* object = world.FindIncludingInactive(name);
    return object && engine::UiSystem::IsShown(*object);
}

/// The text of the object named `name`, or "(missing)" when it has none.
inline std::string TextIn(const engine::World& world, std::string_view name) {
    const engine::GameObject* object = world.FindIncludingInactive(name);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("(missing)");
}

}  // namespace testsupport
