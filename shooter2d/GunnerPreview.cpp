#include "shooter2d/GunnerPreview.h"

#include <algorithm>

#include "World.h"
#include "figure/Figure2D.h"
#include "render/Picture.h"
#include "render/SpriteRenderer.h"
#include "shooter2d/ShooterTheme.h"

namespace Shooter2D {
namespace {

// Feet to the top of the head, in the figure's own units.
constexpr float kFigureHeight = 1.3f;
constexpr float kCameraHalfHeight = 5.0f;
constexpr float kGlowSize = 1.9f;

// Rings fading outwards: a light on the stage behind the gunner.
std::shared_ptr<const engine::Picture> GlowPicture() {
    constexpr int kSize = 128;
    auto glow = std::make_shared<engine::Picture>(kSize, kSize);
    constexpr int kRings = 24;
    for (int ring = 0; ring < kRings; ++ring) {
        const float radius = 64.0f * (1.0f - static_cast<float>(ring) / kRings);
        glow->FillCircle({64.0f, 64.0f}, radius, engine::Color{0.55f, 0.62f, 1.0f, 0.018f});
    }
    return glow;
}

}  // namespace

std::string_view PreviewState(const Gunner& gunner) {
    std::string_view state = gunner.previewTrigger;
    if (state.starts_with("Is")) state.remove_prefix(2);
    return state;
}

int GunnerPreview::shown() const {
    const engine::Animator* preview = animator.get();
    if (!preview) return 0;
    for (int i = 0; i < kGunnerCount; ++i)
        if (preview->IsInState(PreviewState(kGunners[static_cast<size_t>(i)]))) return i;
    return 0;
}

void GunnerPreview::LateUpdate() {
    const engine::RectTransform* box = frame.get();
    const engine::Camera* view = camera.get();
    if (!box || !view) return;
    const engine::Rect r = box->screenRect();
    const float depth = -view->transform().position().z;
    // The feet a little above the frame's bottom, the head a little below its top.
    const engine::Vec3 feet =
        view->ScreenToWorldPoint({r.center().x, r.y + r.height * 0.92f, depth});
    const engine::Vec3 top = view->ScreenToWorldPoint({r.center().x, r.y + r.height * 0.1f, depth});
    const float scale = std::max(0.01f, (top.y - feet.y) / kFigureHeight);
    if (engine::GameObject* light = glow.get()) {
        light->transform().localPosition = {feet.x, feet.y + 0.55f * kFigureHeight * scale, 1.0f};
        light->transform().localScale = engine::Vec3(scale);
    }
    const int chosen = shown();
    for (int i = 0; i < kGunnerCount; ++i) {
        engine::GameObject* figure = figures[static_cast<size_t>(i)].get();
        if (!figure) continue;
        const bool active = i == chosen;
        if (active && !figure->activeSelf()) {
            // A little hop as a gunner steps forward.
            if (auto* moves = figure->GetComponent<engine::Animator>()) moves->SetTrigger("OnJump");
        }
        figure->SetActive(active);
        figure->transform().localPosition = {feet.x, feet.y, 0.0f};
        figure->transform().localScale = engine::Vec3(scale);
    }
}

GunnerPreview& BuildGunnerPreview(engine::World& world, engine::RectTransform& frame) {
    engine::GameObject& stage = world.CreateObject("lobbyStage");
    engine::GameObject& eye = world.CreateObject("lobbyStageCamera", &stage.transform());
    eye.transform().localPosition = {GunnerPreview::kStageX, 0.0f, -10.0f};
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.projection = engine::Camera::Projection::Orthographic;
    camera.orthographicSize = kCameraHalfHeight;
    camera.backgroundColor = kTheme.background;
    // Over the level's camera while the lobby is open, so the lobby needs no background of
    // its own behind the figure.
    camera.depth = 10;

    engine::Animator& animator = stage.AddComponent<engine::Animator>();
    for (const Gunner& gunner : kGunners)
        animator.AddState({.name = std::string(PreviewState(gunner)), .loop = true});
    for (const Gunner& gunner : kGunners)
        animator.AddTransition({.to = std::string(PreviewState(gunner)),
                                .trigger = std::string(gunner.previewTrigger)});

    GunnerPreview& preview = stage.AddComponent<GunnerPreview>();
    preview.frame = &frame;
    preview.camera = camera;
    preview.animator = animator;
    engine::GameObject& glow = world.CreateObject("previewGlow", &stage.transform());
    auto& light = glow.AddComponent<engine::SpriteRenderer>();
    light.sprite = GlowPicture();
    light.size = {kGlowSize, kGlowSize};
    light.sortingOrder = -10;
    preview.glow = glow;
    for (int i = 0; i < kGunnerCount; ++i) {
        const Gunner& gunner = kGunners[static_cast<size_t>(i)];
        engine::GameObject& figure =
            world.CreateObject("preview" + std::string(PreviewState(gunner)), &stage.transform());
        engine::BuildShooterFigure(figure, engine::Figure2DPalette(gunner.palette));
        figure.transform().localPosition = {GunnerPreview::kStageX, 0.0f, 0.0f};
        figure.SetActive(i == 0);
        preview.figures[static_cast<size_t>(i)] = figure;
    }
    return preview;
}

}  // namespace Shooter2D
