#include "brawler/CameraFollow.h"

#include <algorithm>

#include "GameObject.h"
#include "Transform.h"
#include "World.h"
#include "controls/CameraShake.h"
#include "render/Camera.h"

namespace GangFighter {
namespace {

using engine::GameObject;
using engine::Vec3;

// The wanted value when it lies between both bounds (both included, an open side always
// passes), otherwise the present one: the camera stands still on that axis.
float WithinBounds(float wanted, float present, const GameObject* low, const GameObject* high,
                   int axis) {
    if (low && wanted < low->transform().position()[axis]) return present;
    if (high && wanted > high->transform().position()[axis]) return present;
    return wanted;
}

/// `wanted` moved inside the bounds that exist.
float ClampedToBounds(float wanted, const GameObject* low, const GameObject* high, int axis) {
    if (low) wanted = std::max(wanted, low->transform().position()[axis]);
    if (high) wanted = std::min(wanted, high->transform().position()[axis]);
    return wanted;
}

}  // namespace

void CameraFollow::SetTarget(GameObject* _target) {
    target = _target;
    // A camera given its first target only after it began takes its offset now, not zero.
    if (started_ && !hasOffset_) TakeOffset();
}

void CameraFollow::SetPointsPositions(GameObject* minPX, GameObject* maxPX, GameObject* minPY,
                                      GameObject* maxPY, GameObject* minPZ, GameObject* maxPZ,
                                      GameObject* inicialCamPos) {
    minPointCameraX = minPX;
    maxPointcameraX = maxPX;
    minPointCameraY = minPY;
    maxPointcameraY = maxPY;
    minPointCameraZ = minPZ;
    maxPointcameraZ = maxPZ;
    inicialCamTransform = inicialCamPos;
}

void CameraFollow::ChangePerspective() {
    changeAngle = true;
    perspectiveChanged_ = true;
    SetFieldOfView(kChangedFieldOfView);
}

void CameraFollow::ResetCamera() {
    changeAngle = false;
    perspectiveChanged_ = false;
    transform().SetRotation(defaultrotation);
    SetFieldOfView(defaultFieldOfView);
}

void CameraFollow::TogglePerspective() {
    if (perspectiveChanged_)
        ResetCamera();
    else
        ChangePerspective();
}

void CameraFollow::Start() {
    defaultrotation = transform().rotation();
    if (const auto* camera = GetComponent<engine::Camera>())
        defaultFieldOfView = camera->fieldOfView;
    newRot = defaultrotation * engine::AngleAxis(yRot, engine::kUp);
    started_ = true;
    if (target) TakeOffset();
}

void CameraFollow::TakeOffset() {
    const GameObject* followed = target.get();
    if (!followed) return;
    const Vec3 from = followed->transform().position();
    if (startOffset) transform().SetPosition(from + *startOffset);
    offset = transform().position() - from;
    hasOffset_ = true;
}

void CameraFollow::SnapToTarget() {
    const GameObject* followed = target.get();
    if (!followed) return;
    const Vec3 wanted = followed->transform().position() + offset;
    transform().SetPosition(
        {ClampedToBounds(wanted.x, minPointCameraX.get(), maxPointcameraX.get(), 0),
         ClampedToBounds(wanted.y, minPointCameraY.get(), maxPointcameraY.get(), 1),
         ClampedToBounds(wanted.z, minPointCameraZ.get(), maxPointcameraZ.get(), 2)});
}

void CameraFollow::LateUpdate() {
    if (const GameObject* followed = target.get()) {
        const Vec3 at = followed->transform().position();
        const Vec3 now = transform().position();
        z = WithinBounds(at.z + offset.z, now.z, minPointCameraZ.get(), maxPointcameraZ.get(), 2);
        y = WithinBounds(at.y + offset.y, now.y, minPointCameraY.get(), maxPointcameraY.get(), 1);
        x = WithinBounds(at.x + offset.x, now.x, minPointCameraX.get(), maxPointcameraX.get(), 0);
        targetCamPos = {x, y, z};
        const float dt = gameObject().world().time().deltaTime();
        const float step = std::clamp(smoothing * dt, 0.0f, 1.0f);
        transform().SetPosition(now + (targetCamPos - now) * step);
    }
    if (changeAngle) {
        transform().localRotation =
            transform().localRotation * engine::AngleAxis(kTiltDegrees, engine::kRight);
        changeAngle = false;
    }
}

void CameraFollow::SetFieldOfView(float degrees) const {
    if (auto* camera = GetComponent<engine::Camera>()) camera->fieldOfView = degrees;
}

engine::Template CameraFollowTemplate(const CameraFollowLook& look) {
    return {"CamFollow", [look](GameObject& root) {
                root.tag = "MainCamera";
                root.transform().SetRotation(look.rotation);
                auto& camera = root.AddComponent<engine::Camera>();
                camera.fieldOfView = look.fieldOfView;
                camera.minHorizontalFieldOfView = look.minHorizontalFieldOfView;
                camera.backgroundColor = look.sky;
                camera.depth = 1;  // over the lobby's camera while both are on
                root.AddComponent<engine::CameraShake>();
                root.AddComponent<CameraFollow>().startOffset = look.startOffset;
            }};
}

}  // namespace GangFighter
