#include "render/WorldBar.h"

#include <algorithm>

#include "GameObject.h"
#include "World.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"

namespace engine {
namespace {

// The fill sits a hair in front of the back, towards the camera.
constexpr float kFillLift = 0.004f;

// The main camera, looked up once a frame for every bar of the scene: the search walks every
// object, and a fight has a bar over each fighter.
struct FrameCamera {
    explicit FrameCamera(World& /*world*/) {}
    long long frame = -1;
    Ref<Camera> camera;
};

Camera* MainCameraOfFrame(World& world) {
    FrameCamera& cached = world.services().Get<FrameCamera>();
    const long long frame = world.time().frameCount();
    if (cached.frame != frame) {
        cached.frame = frame;
        cached.camera = Camera::main();
    }
    return cached.camera.get();
}

}  // namespace

void WorldBar::Awake() {
    World& world = gameObject().world();
    GameObject& back = world.CreateObject("BarBack", &transform());
    back_ = back.AddComponent<MeshRenderer>(MeshShape::Quad, Material(backColor, nullptr, false));
    GameObject& fill = world.CreateObject("BarFill", &transform());
    fill_ = fill.AddComponent<MeshRenderer>(MeshShape::Quad, Material(fullColor, nullptr, false));
    Refresh();
}

void WorldBar::SetFraction(float value) {
    fraction_ = std::clamp(value, 0.0f, 1.0f);
    Refresh();
}

Color WorldBar::ColorAt(float value) const {
    const float t = std::clamp(value, 0.0f, 1.0f);
    return t >= 0.5f ? Lerp(halfColor, fullColor, (t - 0.5f) * 2.0f)
                     : Lerp(emptyColor, halfColor, t * 2.0f);
}

void WorldBar::Refresh() {
    if (MeshRenderer* back = back_.get()) {
        back->transform().localScale = Vec3(size.x, size.y, 1.0f);
        back->material.color = backColor;
    }
    MeshRenderer* fill = fill_.get();
    if (fill == nullptr) return;
    // Inset a little inside the back, and anchored at its left end.
    const float inset = size.y * 0.2f;
    const float full = size.x - 2.0f * inset;
    const float width = full * fraction_;
    Transform& t = fill->transform();
    t.localScale = Vec3(std::max(width, 1e-4f), size.y - 2.0f * inset, 1.0f);
    t.localPosition = Vec3(-0.5f * (full - width), 0.0f, -kFillLift);
    fill->enabled = fraction_ > 0.0f;
    fill->material.color = ColorAt(fraction_);
}

void WorldBar::LateUpdate() {
    if (const Camera* camera = MainCameraOfFrame(gameObject().world()))
        transform().SetRotation(camera->transform().rotation());
}

}  // namespace engine
