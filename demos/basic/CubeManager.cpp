#include "basic/CubeManager.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "Time.h"
#include "Transform.h"
#include "UtilsClass.h"
#include "basic/BasicNetworkManager.h"
#include "basic/CubeProbes.h"
#include "input/Input.h"

namespace BasicDemo {

void CubeManager::Start() {
    probes_ = PublishCubeProbes(*this);
    // Reports the starting place before any key is pressed; isLocalPlayer must be set by then.
    if (isLocalPlayer) ReportMove();
}

void CubeManager::OnDestroy() {
    probes_.clear();
}

void CubeManager::Update() {
    if (!isLocalPlayer) return;
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    const float dt = engine::Time::deltaTime();
    const float turnDegrees = h * dt * turnSpeed;
    const float distance = v * dt * moveSpeed;
    transform().Rotate(engine::kUp, turnDegrees);
    if (distance != 0.0f) {
        transform().Translate(engine::kForward * distance, true);
        transform().SetPosition(KeptOnGround(transform().position()));  // the edge stops it
    }
    if (turnDegrees != 0.0f || distance != 0.0f) ReportMove();
}

void CubeManager::UpdatePosition(const engine::Vec3& position) {
    transform().SetPosition(position);
}

void CubeManager::UpdateRotation(const engine::Quat& rotation) {
    transform().SetRotation(rotation);
}

engine::Vec3 CubeManager::KeptOnGround(engine::Vec3 position) const {
    if (groundHalfSize <= 0.0f) return position;
    const float limit = std::max(0.0f, groundHalfSize - halfSize);
    position.x = std::clamp(position.x, -limit, limit);
    position.z = std::clamp(position.z, -limit, limit);
    return position;
}

float CubeManager::ReportedRotationY(const engine::Quat& rotation) {
    // A quaternion and its negative are the same turn, and RotationWithY always takes w as
    // non-negative. So y 0.6 with w -0.8 is reported as -0.6.
    return rotation.w < 0.0f ? -rotation.y : rotation.y;
}

engine::Quat CubeManager::RotationWithY(const engine::Quat& current, float y) {
    const float x = current.x;
    const float z = current.z;
    // Unit length gives w: y 0.6 with x and z 0 yields 0.8. The clamp keeps a y too large for x
    // and z from giving NaN.
    const float w = std::sqrt(std::max(0.0f, 1.0f - x * x - y * y - z * z));
    engine::Quat rotation;  // member by member: glm's constructor takes w first
    rotation.x = x;
    rotation.y = y;
    rotation.z = z;
    rotation.w = w;
    return glm::normalize(rotation);
}

void CubeManager::ReportMove() {
    BasicNetworkManager* manager = BasicNetworkManager::instance.get();
    if (!manager) return;
    const std::string position = UtilsClass::Vector3ToString(transform().position());
    const std::string rotationY =
        UtilsClass::FloatToString(ReportedRotationY(transform().rotation()));
    manager->EmitPosAndRot(position, rotationY);
}

}  // namespace BasicDemo
