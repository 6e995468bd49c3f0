#pragma once
// The side-view gunner, own or other: the local one reads the keyboard or the on-screen
// buttons, moves, plays its animations and reports them; another player's is placed and
// animated by what that player's device relays. Shots come from the child Gun at the end of
// each shoot animation.
#include <string>
#include <string_view>

#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace Shooter2D {

class Player2DManager : public engine::Component {
  public:
    enum class statebehaviour {
        IDLE = 0,
        JUMP = 1,
        RUN = 2,
        PUNCH = 3,
        SHOOT = 4,
        DAMAGE = 5,
        DEAD = 6
    };

    std::string id;
    std::string name;
    int cont = 0;
    std::string avatar;
    bool isOnline = false;
    bool isLocalPlayer = false;
    engine::Ref<engine::Animator> anim;
    statebehaviour currentStateBehaviour = statebehaviour::IDLE;
    float horizontalSpeed = 4.0f;
    float verticalSpeed = 4.0f;
    engine::Ref<engine::BoxCollider2D> myBoxCollider2d;
    engine::Ref<engine::Rigidbody2D> myRigidbody;
    bool isMove = false;
    bool stop = false;
    engine::Ref<engine::GameObject> footer;
    float MaxDistanceToGo = 0.1f;
    /// Closest a step may bring the gunner to a limit marker.
    float MaxDistance = 0.1f;
    bool m_jump = false;
    float jumpForce = 0.0f;
    float jumpTime = 0.4f;
    float jumpDelay = 0.4f;
    bool jumped = false;
    bool isGrounded = false;
    float minDistanceToPlayer = 1.0f;
    float lastVelocityX = 0.0f;
    float lastVelocityY = 0.0f;
    /// End of the ground test's line.
    engine::Ref<engine::GameObject> foot;
    engine::Ref<engine::Animator> myAnim;
    float punchAnimTime = 0.0f;
    float shootAnimTime = 0.25f;
    float jumpAnimTime = 0.5f;
    bool OnCorroutine = false;
    bool isMoving = false;
    float h = 0.0f;
    float v = 0.0f;
    bool attack = false;
    /// An on-screen button is held: the keyboard axes are not read.
    bool onMobileButton = false;
    /// Another player's gunner idles after this long without a move or animation of it.
    float remoteIdleSeconds = 0.2f;

    void UpdateAnimator(std::string_view request);
    void UpdatePosition(const engine::Vec3& position);
    void UpdateRotation(const engine::Quat& rotation);
    void UpdateJump() { m_jump = true; }
    /// On-screen button `key` ("up", "down", "left", "right", "jump", "attack") pressed.
    void EnableKey(std::string_view key);
    void DisableKey(std::string_view key);

    void Awake() override;
    void FixedUpdate() override;

  private:
    void Move();
    void Attack();
    void Jump();
    void UpdateStatusToServer();
    bool IsMoving() const { return h != 0.0f || v != 0.0f; }
    // The animation table, without counting as news of another player's gunner.
    void Request(std::string_view request);
    void StayOffLimits(const engine::Vec3& before);
    engine::Routine RunShootAnim();
    engine::Routine RunJumpAnim();

    double lastNewsAt_ = 0.0;
    unsigned heldButtons_ = 0;  // one bit per on-screen key
    std::string statusText_;    // reused: one report per physics step
};

}  // namespace Shooter2D
