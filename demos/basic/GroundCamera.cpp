#include "basic/GroundCamera.h"

#include "Transform.h"
#include "ui/Canvas.h"

namespace BasicDemo {

const GroundCamera::Pose& GroundCamera::current() const {
    return engine::Canvas::upright() ? upright : wide;
}

void GroundCamera::Apply() {
    const Pose& pose = current();
    transform().localPosition = pose.position;
    transform().localRotation = engine::Euler(pose.pitchDegrees, 0.0f, 0.0f);
}

}  // namespace BasicDemo
