/*
 * Stores only local values and works out world ones on demand by recursing up the parent chain, so
 * moving a parent needs no update of its children. World setters go the other way, through the
 * parent's inverse. SetParent keeps the parent pointer and the parent's child list in step.
 */
#include "Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "GameObject.h"
#include "log/Log.h"

namespace engine {

Mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotate, then translate.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition, 1.0f))
                   : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    // Needs an invertible parent matrix, so no parent scale of 0 on an axis.
    localPosition =
        parent_ ? Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(world, 1.0f)) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// Multiplies per axis and ignores rotation, so a turned child under an unevenly scaled parent gets
// only an approximation.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::Translate(const Vec3& delta, bool selfSpace) {
    SetPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& axis, float degrees) {
    // Multiplying on the right makes the axis local. It must not be zero, as normalize divides by
    // its length.
    localRotation = localRotation * AngleAxis(degrees, glm::normalize(axis));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Under one of its own children the hierarchy would loop and every world pose recurse forever.
    for (const Transform* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot put " + owner_.name + " under " + parent->owner_.name +
                       ", which is inside it");
            return;
        }
    }
    // Read before parent_ changes, because both depend on the old chain.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Scale isn't kept: a child of local scale 1 leaving a parent of scale 2 shrinks to half.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

Transform* Transform::Find(std::string_view childName) const {
    // A path such as "Panel/Button" walks down one name at a time.
    const size_t slash = childName.find('/');
    const std::string_view head = childName.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed descent goes on to the next sibling of the same name, so "Panel/Button" is
        // found even if only the second Panel has a Button.
        if (Transform* found = child->Find(childName.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
