#pragma once
// A real ball on the host's table: takes the strike as a force for one physics step, damps
// upward bounces, reports its motion while it moves and its impacts, and says when it stopped.
#include "Component.h"
#include "Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Pool {

class TableBalls;

class SnookerBallController : public engine::Component {
  public:
    /// Under this speed (units/s) a ball counts as stopped.
    static constexpr float kStoppedSpeed = 0.01f;
    static constexpr float kSleepThreshold = 0.15f;
    /// What is left of an upward speed after each physics step.
    static constexpr float kUpwardDamping = 0.3f;
    /// A ball whose centre is this little above a ball's radius rolls on the cloth.
    static constexpr float kOnClothMargin = 0.05f;
    /// Impacts softer than this (units/s) are resting contacts, not heard.
    static constexpr float kQuietImpact = 0.05f;

    int id = 0;
    /// A strike waits for the next physics step.
    bool onMove = false;
    /// The strike-line marker: the ball is pushed along its backward direction.
    engine::Ref<engine::GameObject> _direction;
    float _force = 0.0f;
    bool stoped = true;
    bool pocketed = false;

    /// Sets the strike for the next physics step.
    void Strike(engine::GameObject& marker, float force);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    TableBalls* Balls() const;
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace Pool
