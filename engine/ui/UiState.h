#pragma once
// One world's pointer state in the UI: which widget each pointer pressed, and which one the
// mouse hovers. The UI system reads and changes it; input fields keep their own focus.
#include <map>

#include "Ref.h"

namespace engine {

class GameObject;
class Selectable;

struct UiState {
    struct Pressed {
        Ref<GameObject> object;
        Ref<Selectable> selectable;
    };
    std::map<int, Pressed> pressed;  // by pointer id
    Ref<Selectable> hovered;
};

}  // namespace engine
