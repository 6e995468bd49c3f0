#pragma once
// How a scenario sees widgets: found by name or path, their text, whether they are shown, and
// whether a pointer at their centre would reach them.
#include <optional>
#include <string>
#include <string_view>

#include "Math.h"

namespace engine {

class GameObject;
class World;

/// The first active object with that name or path ("Canvas/Panel/Button"), else an inactive
/// one, else null.
GameObject* FindNamed(const World& world, std::string_view nameOrPath);
/// "Root/Parent/Name", for messages.
std::string PathOf(const GameObject& object);
/// The object's own text (a Text, or an input field's text), or nullopt.
std::optional<std::string> OwnText(const GameObject& object);
/// Its own text, else the first text among its children (a button's label), or nullopt.
std::optional<std::string> WidgetText(const GameObject& object);
/// Why the widget is not shown ("its parent Dialog is inactive"); empty when it is shown.
std::string WhyHidden(const GameObject& object);
/// What would stop a press at the centre of the named widget from reaching it (missing,
/// hidden, off the screen, not interactable, covered by another widget); empty when nothing
/// would, and then `centre` is the point to press, in screen pixels.
std::string PointerProblem(const World& world, std::string_view nameOrPath, Vec2& centre);
/// "(x, y)" with one decimal at most.
std::string PointText(const Vec2& point);

}  // namespace engine
