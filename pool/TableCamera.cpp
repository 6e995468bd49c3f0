#include "pool/TableCamera.h"

#include "GameObject.h"
#include "Transform.h"
#include "render/Camera.h"
#include "ui/Canvas.h"

namespace Pool {

void TableCamera::Apply() {
    const bool upright = engine::Canvas::upright();
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera) {
        camera->projection = engine::Camera::Projection::Orthographic;
        camera->orthographicSize = upright ? uprightHalfHeight : wideHalfHeight;
    }
    // Wide: screen up is the table's far side (+z). Upright: screen up is its right end (+x).
    transform().localPosition = {upright ? uprightCentreX : wideCentreX, height,
                                 upright ? uprightCentreZ : 0.0f};
    transform().localRotation = engine::Euler(90.0f, upright ? 90.0f : 0.0f, 0.0f);
}

}  // namespace Pool
