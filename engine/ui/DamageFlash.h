#pragma once
// The red flash over the whole screen in a frame in which the player was hurt: full colour at
// once, then fading to clear at `speed` (a fraction of the way per second of frame time).
#include <string>

#include "Math.h"

namespace engine {

class GameObject;
class Image;

struct DamageFlash {
    Color colour{1.0f, 0.0f, 0.0f, 0.1f};
    float speed = 5.0f;

    /// One frame of the flash on `image`: its colour when `damaged`, otherwise a step toward
    /// clear.
    void Step(Image& image, bool damaged, float frameSeconds) const;
};

namespace ui {
/// A clear image over the whole parent that never takes the pointer: a DamageFlash's image.
/// Build it last, so that it draws over everything else.
GameObject& MakeDamageFlash(GameObject& parent, std::string name = "damageImage");
}  // namespace ui

}  // namespace engine
