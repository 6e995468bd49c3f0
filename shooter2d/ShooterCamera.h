#pragma once
// The shooter's view: an orthographic camera looking along +z with the engine's 2D follow
// camera, kept inside the level's bounds. A wide screen shows about `viewWidth` units across;
// a narrow or upright one shows as much of the level's height as there is and so a narrower
// slice of it, the gunners staying the same size on screen as far as the level allows. Until it
// has a target (in the lobby) it looks at the middle of the level.
#include "Component.h"
#include "Math.h"
#include "shooter2d/LevelGeometry.h"

namespace engine {
class Camera;
class FollowCamera2D;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace Shooter2D {

/// Needs a Camera and a FollowCamera2D on its object, added before it.
class ShooterCamera : public engine::Component {
  public:
    /// Units across on a wide screen.
    float viewWidth = 18.0f;
    /// Where the view looks from the followed gunner's feet: above them, so the ground
    /// stays low on the screen and the platforms above show.
    engine::Vec2 followOffset{0.0f, 2.6f};
    engine::Vec2 lobbyCentre = Level::kLobbyCentre;

    /// The level whose bounds the view keeps to.
    void SetBounds(const Level::Box& bounds);
    /// Follows the gunner from now on, at once where it stands; null goes back to the lobby.
    void Follow(engine::Transform* target);
    /// Stops following and looks at the middle of the level.
    void ShowLobby();

    /// Half the view's height for a screen of this aspect ratio (width over height): as wide
    /// as `viewWidth` asks, but never more than the bounds hold in either direction.
    static float HalfHeightFor(float aspect, float viewWidth, const Level::Box& bounds);

    void Awake() override;
    void Update() override { Apply(); }

  private:
    void Apply();
    engine::Camera& camera() const;
    engine::FollowCamera2D& follower() const;

    Level::Box bounds_ = Level::kBounds;
};

/// A camera object named "Main Camera" (tagged "MainCamera") with its orthographic camera,
/// follow camera and ShooterCamera, bounded by `bounds`, showing the lobby's view.
ShooterCamera& CreateShooterCamera(engine::World& world, const Level::Box& bounds);

}  // namespace Shooter2D
