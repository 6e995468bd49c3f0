#pragma once
// What a component hears when its object starts or stops touching another (OnCollisionEnter,
// OnCollisionExit). Pointers stay valid until the end of the frame (destroys are deferred).
#include "Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's body; null when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The receiver's own collider in this pair (a body may have several).
    Collider* thisCollider = nullptr;
    /// Where they touch, in world space (the deepest contact).
    Vec3 point{0.0f};
    /// Unit contact normal, pointing from the other collider toward the receiver.
    Vec3 normal{0.0f};
    /// The impulse the step applied to the receiver (N·s); zero on exit. Its length sizes a sound.
    Vec3 impulse{0.0f};
};

}  // namespace engine
