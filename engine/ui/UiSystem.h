#pragma once
// Delivers pointer events to widgets: the topmost raycast target under the pointer gets the
// press, the nearest Selectable above it reacts, and a release over the pressed widget clicks.
#include <vector>

#include "Math.h"
#include "ui/RectTransform.h"

namespace engine {

class GameObject;
class World;
class Selectable;

class UiSystem {
  public:
    /// Processes the world's pointer events of this frame against its UI state; the world
    /// calls it at the start of each frame.
    static void ProcessPointerEvents(World& world);
    /// Every widget object of the active canvases in draw order (later ones on top).
    static std::vector<GameObject*> DrawOrder(const World& world);
    /// The topmost raycast target under a screen point, or null.
    static GameObject* HitTest(const World& world, const Vec2& point);
    /// Whether `object` is visible: active, under an active canvas, with a non-empty rect.
    static bool IsShown(const GameObject& object);
};

}  // namespace engine
