#pragma once
// One world's state in the UI: which widget each pointer pressed, which one the mouse hovers,
// and which one has the keyboard and gamepad focus (see UiFocus). The UI system reads and
// changes it; input fields keep their own typing focus.
#include <map>
#include <vector>

#include "Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Selectable;

struct UiState {
    struct Pressed {
        Ref<GameObject> object;
        Ref<Selectable> selectable;
    };
    std::map<int, Pressed> pressed;  // by pointer id
    Ref<Selectable> hovered;
    /// The widget that Return, Space or the gamepad's south button presses.
    Ref<Selectable> focused;
    /// Had the focus before an overlay covered it; gets it back when the overlay goes.
    Ref<Selectable> focusBeforeOverlay;
    /// The frame in which the back key ended the typing in a field: that press is spent.
    long long backKeyTakenFrame = -1;
    /// The screen size the hover was found for; a resize finds it again.
    int screenWidth = 0;
    int screenHeight = 0;
    /// The focus's draw order and its canvases, kept so that a frame needs no new storage.
    std::vector<GameObject*> drawOrder;
    std::vector<Canvas*> drawCanvases;
};

}  // namespace engine
