#pragma once
// What a 2D line or ray cast found.
#include "Math.h"

namespace engine {

class Collider2D;
class GameObject;

struct RaycastHit2D {
    /// Where the cast met the collider's surface (its start, when it started inside).
    Vec2 point{0.0f, 0.0f};
    /// The surface normal there, unit length; against the cast's direction when it started
    /// inside the collider.
    Vec2 normal{0.0f, 0.0f};
    /// Distance from the cast's start to `point`.
    float distance = 0.0f;
    /// `distance` as a fraction of the cast's length.
    float fraction = 0.0f;
    /// What was hit; null when nothing was. Valid until the end of the frame.
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
