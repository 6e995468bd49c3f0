#pragma once
// 2D collision shapes. A collider belongs to the Rigidbody2D of its object or of its nearest
// parent that has one; without one it is static. Shapes follow the object's scale, and a
// rotation of 180 degrees about y (a character facing left) mirrors them. A trigger collider
// (`isTrigger`) does not collide: after each step it reports the objects it overlaps through
// OnTriggerEnter2D/OnTriggerExit2D to the components of both objects, once per pair of
// objects however many of their colliders touch, the object whose collider came first hearing
// first. An object destroyed before its turn hears nothing, and nothing is said about it; one
// deactivated hears nothing, and the other side hears that it left. Overlaps are found where at
// least one side has a dynamic body. The fields are read at each step.
#include <memory>

#include "Component.h"
#include "Math.h"

namespace engine {

class Rigidbody2D;
namespace detail {
class Box2DWorld;
struct ColliderEntry2D;

/// What a collider's shape is made from, in its object's own axes.
struct ColliderGeometry2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{1.0f, 1.0f};  // boxes
    float radius = 0.5f;    // circles
    bool operator==(const ColliderGeometry2D&) const = default;
};
}  // namespace detail

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    /// Centre of the shape in the object's own axes.
    Vec2 offset{0.0f, 0.0f};

    /// The body this collider belongs to, or null when it is static.
    Rigidbody2D* attachedRigidbody() const;

    void Awake() final;
    void OnDestroy() final;

  protected:
    Collider2D() = default;

  private:
    friend class detail::Box2DWorld;
    virtual detail::ColliderGeometry2D geometry() const = 0;

    mutable std::weak_ptr<detail::ColliderEntry2D> entry_;
};

class BoxCollider2D final : public Collider2D {
  public:
    /// Width and height; each at least 0.01.
    Vec2 size{1.0f, 1.0f};

  private:
    detail::ColliderGeometry2D geometry() const override;
};

class CircleCollider2D final : public Collider2D {
  public:
    /// Scaled by the larger of the object's x and y scale.
    float radius = 0.5f;

  private:
    detail::ColliderGeometry2D geometry() const override;
};

}  // namespace engine
