#include "render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Application.h"
#include "World.h"

namespace engine {

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    const std::vector<Camera*> cameras = World::Current().FindObjectsOfType<Camera>();
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->enabled) continue;
        // A tagged camera ends the search at once, so it wins even when an untagged one came
        // earlier.
        if (camera->gameObject().tag == "MainCamera") return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Mat4 Camera::worldToCameraMatrix() const {
    const Vec3 eye = transform().position();
    const Quat rotation = transform().rotation();
    // Left-handed: +z goes into the screen, so +x stays on the right.
    return glm::lookAtLH(eye, eye + rotation * kForward, rotation * kUp);
}

Mat4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    if (projection == Projection::Orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * aspectRatio;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane,
                               farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView(aspectRatio)), aspectRatio,
                                 nearClipPlane, farClipPlane);
}

float Camera::verticalFieldOfView(float aspectRatio) const {
    if (minHorizontalFieldOfView <= 0.0f || aspectRatio <= 0.0f) return fieldOfView;
    const float neededHalfHeight =
        std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / aspectRatio;
    const float needed = glm::degrees(2.0f * std::atan(neededHalfHeight));
    return std::min(std::max(fieldOfView, needed), 170.0f);
}

Vec2 Camera::ScreenToViewport(const Vec2& screen) const {
    // The y axis flips because pixels count downwards: on an 800 by 600 screen, (0, 0) becomes
    // (-1, 1) and (400, 300) becomes (0, 0).
    return {screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
            1.0f - screen.y / static_cast<float>(Screen::height()) * 2.0f};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // In perspective, w is the depth in view space, so it is zero level with the eye; skipping the
    // division there avoids infinities.
    const Vec2 ndc = clip.w != 0.0f ? Vec2(clip) / clip.w : Vec2(clip);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(Screen::height()), view.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec2 ndc = ScreenToViewport(screen);
    const Mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), glm::normalize(Vec3(farPoint) - Vec3(nearPoint))};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Ray ray = ScreenPointToRay(Vec2(screen));
    // z is measured along the view axis, not along the ray.
    const Vec3 forward = transform().rotation() * kForward;
    const float alongView = glm::dot(ray.direction, forward);
    const Vec3 eye = transform().position();
    const float startDepth = glm::dot(ray.origin - eye, forward);
    // The ray starts on the near plane, so the depth already covered is subtracted. For z = 10, a
    // near plane at 0.3 and a ray 60 degrees off the axis, the distance is (10 - 0.3) / 0.5 =
    // 19.4.
    const float distance = alongView != 0.0f ? (screen.z - startDepth) / alongView : 0.0f;
    return ray.GetPoint(distance);
}

}  // namespace engine
