#include "controls/OrbitCamera.h"

#include <cmath>

#include "GameObject.h"
#include "Transform.h"
#include "World.h"

namespace engine {

void OrbitCamera::Place() {
    const Quat yaw = AngleAxis(angle, kUp);
    const Vec3 flat = yaw * kForward;
    const Vec3 eye = centre - flat * radius + Vec3(0.0f, height, 0.0f);
    const float pitch = glm::degrees(std::atan2(height, radius));
    transform().SetPosition(eye);
    transform().SetRotation(yaw * AngleAxis(pitch, kRight));
}

void OrbitCamera::LateUpdate() {
    angle = std::fmod(angle + degreesPerSecond * gameObject().world().time().deltaTime(), 360.0f);
    Place();
}

}  // namespace engine
