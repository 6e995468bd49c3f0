#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world values derived.
#include <string_view>
#include <vector>

#include "Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition{0.0f};
    Quat localRotation = IdentityRotation();
    Vec3 localScale{1.0f};

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 lossyScale() const;
    /// World matrix (parent's world matrix times the local one).
    Mat4 localToWorldMatrix() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    /// Moves in local axes when `selfSpace` (the usual way a thing drives forward).
    void Translate(const Vec3& delta, bool selfSpace = true);
    /// Turns about an axis given in local space, by degrees.
    void Rotate(const Vec3& axis, float degrees);

    Transform* parent() const { return parent_; }
    /// Reparents; keeps the world pose when `keepWorld`.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;

  private:
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
