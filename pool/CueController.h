#pragma once
// This player's cue: rests behind the cue ball, turns about it when dragged or by the keys and
// the gamepad (which also pull the power bar and strike), shows an aim line and a circle where the
// struck cue ball would first meet a ball or a cushion, reports each turn to the opponent, and
// strikes at its first frame after the power bar's release.
#include <string>

#include "Component.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"
#include "pool/StrikeForce.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Pool {

class CueController : public engine::Component {
  public:
    enum class State { idle = 0, aim = 1, strike = 2 };
    static constexpr float MIN_DISTANCE = kMinCueDistance;
    static constexpr float MAX_DISTANCE = kMaxCueDistance;

    /// The object that turning rotates about the cue ball (this object).
    engine::Ref<engine::GameObject> cue;
    /// The strike-line marker: its backward direction is the strike's.
    engine::Ref<engine::GameObject> startLineTrans;
    /// From the cue ball to the cue's resting place, in x and z (subtracted).
    engine::Vec3 cueOffset{kCueOffsetDistance, 0.0f, 0.0f};
    engine::Template circleRendererPref;
    engine::Ref<engine::GameObject> circleRenderer;
    engine::Ref<engine::GameObject> cueBall;
    engine::Ref<engine::LineRenderer> cueLine;
    /// The cue's visible body.
    engine::Ref<engine::GameObject> body;
    engine::Quat curRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat lastRot{0.0f, 0.0f, 0.0f, 0.0f};
    State currentState = State::idle;
    engine::Vec3 touchMousePos{0.0f};
    float radius = 0.0f;
    engine::Vec3 endPosition{0.0f};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnMouseDown(const engine::PointerEventData& event) override;
    void OnMouseDrag(const engine::PointerEventData& event) override;
    void OnMouseUp(const engine::PointerEventData& event) override;

    /// "idle", "aim" (the cue goes behind the cue ball first) or "strike"; else nothing.
    void SetState(const std::string& state);
    /// "idle", "aim" or "strike".
    std::string GetState() const;
    void SetUpDefaultPosition();
    void DisableEffects();
    void EnableEffects();
    /// Turns the cue by `degrees` about the vertical through the cue ball (positive is
    /// clockwise seen from above).
    void Turn(float degrees);
    /// One turning step of a drag, with the pointer's motion this frame (the "Mouse X" and
    /// "Mouse Y" axes) and its screen position.
    void DragStep(const engine::Vec2& motion, const engine::Vec2& screenPoint);

  private:
    void Aim();
    void ClearCircle();
    void PlayByKeys();
    bool dragging_ = false;
};

/// The cue's template: a root at its resting distance from the cue ball whose forward points
/// at the ball, a tapered cylinder body, the strike-line marker at the tip and a collider to
/// drag it by. `mirrored` makes the opponent's cue (NetworkCue) instead of this player's.
engine::Template CueTemplate(bool mirrored);

}  // namespace Pool
