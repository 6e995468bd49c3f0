#include "shooter2d/ShooterCamera.h"

#include <algorithm>
#include <cassert>

#include "Application.h"
#include "GameObject.h"
#include "World.h"
#include "controls/FollowCamera2D.h"
#include "render/Camera.h"

namespace Shooter2D {
namespace {

const engine::Color kSkyBehind = engine::Color::Rgb(84, 142, 204);
// In front of the level's sprites (at z = 0), looking along +z.
constexpr float kCameraZ = -10.0f;

}  // namespace

float ShooterCamera::HalfHeightFor(float aspect, float viewWidth, const Level::Box& bounds) {
    const engine::Vec2 size = bounds.Size();
    if (aspect <= 0.0f) return size.y * 0.5f;
    const float wanted = viewWidth * 0.5f / aspect;
    return std::min({wanted, size.y * 0.5f, size.x * 0.5f / aspect});
}

void ShooterCamera::Awake() {
    engine::Camera& view = camera();
    view.projection = engine::Camera::Projection::Orthographic;
    view.backgroundColor = kSkyBehind;
    SetBounds(bounds_);
    ShowLobby();
}

engine::Camera& ShooterCamera::camera() const {
    engine::Camera* view = GetComponent<engine::Camera>();
    assert(view && "ShooterCamera needs a Camera on its object");
    return *view;
}

engine::FollowCamera2D& ShooterCamera::follower() const {
    engine::FollowCamera2D* follow = GetComponent<engine::FollowCamera2D>();
    assert(follow && "ShooterCamera needs a FollowCamera2D on its object");
    return *follow;
}

void ShooterCamera::SetBounds(const Level::Box& bounds) {
    bounds_ = bounds;
    follower().SetBounds(bounds.min, bounds.max);
    Apply();
}

void ShooterCamera::Follow(engine::Transform* target) {
    if (!target) {
        ShowLobby();
        return;
    }
    engine::FollowCamera2D& follow = follower();
    follow.offset = followOffset;
    follow.SetTarget(target);
    Apply();
    follow.SnapToTarget();
}

void ShooterCamera::ShowLobby() {
    engine::FollowCamera2D& follow = follower();
    follow.SetTarget(nullptr);
    Apply();
    transform().SetPosition({lobbyCentre.x, lobbyCentre.y, kCameraZ});
    follow.SnapToTarget();  // without a target: its own place, inside the bounds
}

void ShooterCamera::Apply() {
    // Runs before the follow camera's LateUpdate, which reads the view's size for its bounds.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    camera().orthographicSize = HalfHeightFor(aspect, viewWidth, bounds_);
}

ShooterCamera& CreateShooterCamera(engine::World& world, const Level::Box& bounds) {
    engine::GameObject& object = world.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition({0.0f, 0.0f, kCameraZ});
    object.AddComponent<engine::Camera>();
    object.AddComponent<engine::FollowCamera2D>();
    auto& shooterCamera = object.AddComponent<ShooterCamera>();
    shooterCamera.SetBounds(bounds);
    shooterCamera.ShowLobby();
    return shooterCamera;
}

}  // namespace Shooter2D
