#pragma once
// A 2D follow camera: its object (a camera looking along +z) glides after a target in x and
// y, keeping its own z, and never shows anything outside the level's bounds when it has them.
// It moves after every Update, so it sees where the target went this frame.
#include "Component.h"
#include "Math.h"
#include "Ref.h"

namespace engine {

class GameObject;
class Transform;

class FollowCamera2D : public Component {
  public:
    /// How quickly the gap to the target closes: about this fraction of it per second at
    /// small steps (0 or less: the camera jumps onto the target).
    float damping = 5.0f;
    /// Where the camera looks from the target's place (e.g. a little ahead or above).
    Vec2 offset{0.0f, 0.0f};

    /// Follows this transform's object from now on; null stops following.
    void SetTarget(Transform* target);
    Transform* target() const;

    /// The level's rectangle in world units: the camera's view stays inside it (a level
    /// smaller than the view is centred).
    void SetBounds(const Vec2& min, const Vec2& max);
    void ClearBounds() { hasBounds_ = false; }
    bool hasBounds() const { return hasBounds_; }

    /// Puts the camera where it wants to be at once (after a respawn, say).
    void SnapToTarget();
    /// Where the camera wants to be now, bounds applied (its z unchanged).
    Vec3 WantedPosition() const;

    void LateUpdate() override;

  private:
    Vec2 HalfView() const;
    Vec2 Bounded(Vec2 centre) const;

    Ref<GameObject> target_;
    bool hasBounds_ = false;
    Vec2 boundsMin_{0.0f};
    Vec2 boundsMax_{0.0f};
};

}  // namespace engine
