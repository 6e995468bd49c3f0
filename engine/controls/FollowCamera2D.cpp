#include "controls/FollowCamera2D.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "Time.h"
#include "render/Camera.h"

namespace engine {

void FollowCamera2D::SetTarget(Transform* target) {
    target_ = target ? &target->gameObject() : nullptr;
}

Transform* FollowCamera2D::target() const {
    GameObject* object = target_.get();
    return object ? &object->transform() : nullptr;
}

void FollowCamera2D::SetBounds(const Vec2& min, const Vec2& max) {
    boundsMin_ = glm::min(min, max);
    boundsMax_ = glm::max(min, max);
    hasBounds_ = true;
}

Vec2 FollowCamera2D::HalfView() const {
    const Camera* camera = GetComponent<Camera>();
    if (!camera) return {0.0f, 0.0f};  // a bare object: its own position is what stays inside
    float halfHeight = camera->orthographicSize;
    if (camera->projection == Camera::Projection::Perspective) {
        // What the camera sees of the plane its target stands in.
        const Transform* followed = target();
        const float depth =
            std::abs((followed ? followed->position().z : 0.0f) - transform().position().z);
        halfHeight = depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    }
    return {halfHeight * camera->aspect(), halfHeight};
}

Vec2 FollowCamera2D::Bounded(Vec2 centre) const {
    if (!hasBounds_) return centre;
    const Vec2 half = HalfView();
    for (int axis = 0; axis < 2; ++axis) {
        const float low = boundsMin_[axis] + half[axis];
        const float high = boundsMax_[axis] - half[axis];
        centre[axis] = low <= high ? std::clamp(centre[axis], low, high)
                                   : (boundsMin_[axis] + boundsMax_[axis]) * 0.5f;
    }
    return centre;
}

Vec3 FollowCamera2D::WantedPosition() const {
    const Vec3 now = transform().position();
    const Transform* followed = target();
    const Vec2 centre = followed ? Vec2(followed->position()) + offset : Vec2(now);
    return Vec3(Bounded(centre), now.z);
}

void FollowCamera2D::SnapToTarget() {
    transform().SetPosition(WantedPosition());
}

void FollowCamera2D::LateUpdate() {
    const Vec3 wanted = WantedPosition();
    const Vec3 now = transform().position();
    // Frame-rate independent easing: the same share of the gap closes per second.
    const float share = damping > 0.0f ? 1.0f - std::exp(-damping * Time::deltaTime()) : 1.0f;
    const Vec3 next = now + (wanted - now) * share;
    // Both ends lie inside the bounds, and so does every point between; the clamp keeps a
    // camera that began outside them from showing what lies beyond.
    transform().SetPosition(Vec3(Bounded(Vec2(next)), now.z));
}

}  // namespace engine
