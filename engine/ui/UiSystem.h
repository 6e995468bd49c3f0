#pragma once
// Delivers pointer events to widgets: the topmost raycast target under the pointer gets the
// press, the nearest Selectable above it reacts, and a release over the pressed widget clicks.
// Every pointer (the mouse, each finger) has a press of its own, so widgets can be held at once.
// Keys and the gamepad move a focus between the widgets as well (see UiFocus).
#include <vector>

#include "Math.h"
#include "ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;
class World;
class Selectable;
struct PointerEventData;
struct UiState;

class UiSystem {
  public:
    /// Processes the world's pointer events of this frame against its UI state; the world
    /// calls it at the start of each frame.
    static void ProcessPointerEvents(World& world);
    /// Every widget object of the active canvases in draw order (later ones on top).
    static std::vector<GameObject*> DrawOrder(const World& world);
    /// The same into `order`, with `canvases` as scratch: both keep their storage when a caller
    /// holds them from frame to frame.
    static void DrawOrder(const World& world, std::vector<GameObject*>& order,
                          std::vector<Canvas*>& canvases);
    /// The topmost raycast target under a screen point, or null.
    static GameObject* HitTest(const World& world, const Vec2& point);
    /// The same over a draw order already at hand.
    static GameObject* HitTest(const std::vector<GameObject*>& drawOrder, const Vec2& point);
    /// Whether `object` is visible: active, under an active canvas, with a non-empty rect.
    static bool IsShown(const GameObject& object);
    /// The widget with the keyboard and gamepad focus, or null.
    static Selectable* Focused(const World& world);
    /// Presses and releases a widget as a pointer at its centre would, whatever lies on top.
    static void PressAtCentre(Selectable& selectable);

  private:
    // After a resize the pointer may be over another widget, or none, without having moved.
    static void RefreshHoverOnResize(World& world);
    static void SetHovered(UiState& state, Selectable* now);
    // Ends one pointer's press: the pressed widget hears the release wherever the pointer is
    // now, and a button clicks only when `handlerUnderPointer` is still the button.
    static void ReleasePress(UiState& state, int pointerId, const PointerEventData& data,
                             const GameObject* handlerUnderPointer);
};

}  // namespace engine
