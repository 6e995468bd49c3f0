#pragma once
// Short helpers for building screens in code. Every helper makes a named object with a
// RectTransform under `parent`; place it with Layout(object).Place(...) or .Stretch(...).
#include <functional>
#include <memory>
#include <string>

#include "GameObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace engine {
class World;
class Picture;
}  // namespace engine

namespace engine::ui {

/// A screen canvas at the root of the scene.
GameObject& MakeCanvas(World& world, std::string name, int sortingOrder = 0);
/// A bare widget object (a group) that fills its parent.
GameObject& MakeGroup(GameObject& parent, std::string name);
/// A coloured rectangle that fills its parent.
GameObject& MakePanel(GameObject& parent, std::string name, Color color, float cornerRadius = 0);
GameObject& MakeImage(GameObject& parent, std::string name, Color color,
                      std::shared_ptr<const Picture> picture = nullptr);
GameObject& MakeText(GameObject& parent, std::string name, std::string text, float fontSize,
                     TextAnchor alignment = TextAnchor::MiddleCenter, Color color = {1, 1, 1, 1});
/// A button with a label child named "Text".
GameObject& MakeButton(GameObject& parent, std::string name, std::string label,
                       std::function<void()> onClick, float fontSize = 26);
GameObject& MakeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                       float value);
/// An input field with a text child "Text" that the renderer fills with the text or placeholder.
GameObject& MakeInputField(GameObject& parent, std::string name, std::string placeholder,
                           float fontSize = 24);

RectTransform& Layout(GameObject& widget);

}  // namespace engine::ui
