#pragma once
// The brawler's game camera. It keeps the distance it had from its target when it began and
// glides after the target, but on each axis only while the place it wants lies inside the
// arena's bounds; outside them it stands still on that axis. It never turns to look at the
// target; it can be tilted once by a few degrees and reset. Runs after every Update, so it sees
// where the target went this frame.
#include <optional>

#include "Component.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace GangFighter {

class CameraFollow : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    /// Speed of the glide, per second.
    float smoothing = 5.0f;
    // Each bound is read from its object's position on that one axis; a bound without an
    // object leaves that side open.
    engine::Ref<engine::GameObject> maxPointcameraY;
    engine::Ref<engine::GameObject> minPointCameraY;
    engine::Ref<engine::GameObject> maxPointcameraZ;
    engine::Ref<engine::GameObject> minPointCameraZ;
    engine::Ref<engine::GameObject> maxPointcameraX;
    engine::Ref<engine::GameObject> minPointCameraX;
    /// Kept from SetPointsPositions; nothing reads it.
    engine::Ref<engine::GameObject> inicialCamTransform;
    /// Where the camera glides to in this frame.
    engine::Vec3 targetCamPos{0.0f};
    /// Camera position minus target position, taken once when the camera first has a target.
    engine::Vec3 offset{0.0f};
    engine::Quat defaultrotation = engine::IdentityRotation();
    /// A tilt is asked; done at the next frame.
    bool changeAngle = false;
    engine::Quat newRot = engine::IdentityRotation();
    float defaultFieldOfView = 60.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float yRot = 0.0f;
    /// When set, the camera starts this far from its first target (it moves there as it takes
    /// the offset), so it stands the same way behind whichever spawn point the fighter got.
    std::optional<engine::Vec3> startOffset;

    static constexpr float kTiltDegrees = 3.0f;
    static constexpr float kChangedFieldOfView = 70.0f;

    void SetTarget(engine::GameObject* _target);
    void SetPointsPositions(engine::GameObject* minPX, engine::GameObject* maxPX,
                            engine::GameObject* minPY, engine::GameObject* maxPY,
                            engine::GameObject* minPZ, engine::GameObject* maxPZ,
                            engine::GameObject* inicialCamPos);
    /// Asks a tilt of kTiltDegrees (once, however often asked before the next frame) and
    /// widens the view to kChangedFieldOfView.
    void ChangePerspective();
    /// Back to the rotation and field of view the camera began with.
    void ResetCamera();
    /// Straight to its place behind the target (within the bounds), without gliding: for a
    /// target that was moved, not walked.
    void SnapToTarget();
    /// The view button: ChangePerspective, and on the next press ResetCamera.
    void TogglePerspective();
    bool perspectiveChanged() const { return perspectiveChanged_; }

    void Start() override;
    void LateUpdate() override;

  private:
    void TakeOffset();
    void SetFieldOfView(float degrees) const;

    bool started_ = false;
    bool hasOffset_ = false;
    bool perspectiveChanged_ = false;
};

/// What the game camera's template needs to know of the arena.
struct CameraFollowLook {
    engine::Vec3 startOffset;
    engine::Quat rotation;
    float fieldOfView;
    float minHorizontalFieldOfView;
    engine::Color sky;
};

/// The game camera's template: a camera tagged "MainCamera" with the engine's CameraShake (hit
/// reports shake it) and a CameraFollow that starts at `look.startOffset` from its target. It
/// looks the way `look.rotation` turns it, whatever rotation it is made with.
engine::Template CameraFollowTemplate(const CameraFollowLook& look);

}  // namespace GangFighter
