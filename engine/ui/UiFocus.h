#pragma once
// Keyboard and gamepad focus: on every screen with navigable widgets one of them has the
// focus. Arrows and the d-pad move it to the nearest widget that way, Tab and Shift+Tab along
// the reading order; Return, Space and the gamepad's south button press it. Only widgets that
// a pointer could reach count, so a dialog over a screen keeps the focus to itself. Screens
// without navigable widgets (play screens) never see their keys taken.
#include <vector>

namespace engine {

class GameObject;
class Selectable;
class World;

class UiFocus {
  public:
    /// Moves the focus by this frame's keys; the UI system calls it after the pointer events.
    static void Update(World& world);
    /// The widgets that can take the focus now, in reading order: top to bottom by rows
    /// (widgets that overlap vertically share a row), left to right within a row.
    static std::vector<Selectable*> Navigable(const World& world);
    /// Moves the focus to `selectable` as a click does (ignored when it is not navigable).
    static void FocusOn(World& world, Selectable& selectable);
    /// Whether `selectable` can take the focus: shown, interactable, navigable, and what a
    /// pointer at its centre reaches (it or one of its children) in `drawOrder`.
    static bool CanFocus(const Selectable& selectable, const std::vector<GameObject*>& drawOrder);
};

}  // namespace engine
