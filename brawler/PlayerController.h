#pragma once
// One brawler fighter, own or other. The own one reads the stick, the direction, punch, kick
// and jump buttons and the keys, moves, turns, jumps, punches and kicks, tests its hits against
// the other fighters of the roster and reports its position, animations and hits through the
// BrawlerLink. Another player's fighter is a puppet the network manager places and animates.
#include <string>
#include <string_view>

#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Figure;
class OnScreenStick;
class Rigidbody;
class World;
}  // namespace engine

namespace GangFighter {

class PlayerHealth;

/// The name of the scene's on-screen stick object, which every fighter reads.
inline constexpr std::string_view kStickName = "joystick";

/// Binds the fighter's "Jump" to Space and the gamepad's south button for the world's current
/// scene (the scene builder calls it).
void BindFighterButtons(engine::World& world);

class PlayerController : public engine::Component {
  public:
    enum class state { idle = 0, walk = 1, attack = 2, damage = 3, dead = 4 };

    std::string id;
    std::string name;
    int character_index = 0;
    /// The figure: it takes the look and hides during a knock-out.
    engine::Ref<engine::Figure> model;
    bool isOnline = false;
    bool isLocalPlayer = false;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Rigidbody> myRigidbody;
    state currentState = state::idle;
    float minDistanceToPlayer = 10.0f;  // squared reach of a hit
    float verticalSpeed = 3.0f;         // units a second at full stick
    float rotateSpeed = 150.0f;         // degrees a second at full stick
    float m_GroundCheckDistance = 1.0f;
    float jumpPower = 12.0f;  // upward velocity change of a jump
    float jumpTime = 0.4f;
    float jumpdelay = 0.4f;
    bool m_jump = false;
    bool isJumping = false;
    bool onGrounded = false;
    bool isPunch = false;
    bool isKick = false;
    float punchTime = 0.45f;
    float kickTime = 0.6f;
    float timeOut = 0.0f;
    float h = 0.0f;
    float v = 0.0f;
    bool move = false;
    /// A finished punch or kick: the next physics step runs one hit test.
    bool hit = false;
    bool onMobileButton = false;
    engine::Ref<engine::OnScreenStick> joystick;
    /// Where the swings and footsteps sound: a source of their own, so that they never hold
    /// back the hit thump on the body's source.
    engine::Ref<engine::AudioSource> movesSource;

    void Set3DName(std::string_view text);
    /// Dresses the fighter in a look; an unknown index dresses it in the first.
    void SetUpCharacter(int _character_index);
    void UpdatePosition(const engine::Vec3& position);
    void UpdateRotation(const engine::Quat& _rotation);
    void UpdateAnimator(std::string_view _animation);
    void UpdateJump() { m_jump = true; }
    /// On-screen control `_key` ("left", "right", "up", "down", "punch", "kick", "jump")
    /// pressed or released.
    void EnableKey(std::string_view _key);
    void DisableKey(std::string_view _key);

    /// Whether this fighter lies knocked out now.
    bool KnockedOut() const;

    void Awake() override;
    void FixedUpdate() override;

  private:
    void Attack();
    void Move();
    void Jump();
    void RunHitTest();
    void ReadSteering();
    engine::Routine AttackRoutine(bool PlayerController::*active, float seconds);

    engine::Ref<PlayerHealth> health_;
    unsigned heldButtons_ = 0;      // one bit per on-screen control
    float walkedSinceStep_ = 0.0f;  // units, for the footsteps
    bool punchPressed_ = false;     // a press since the last step, however short
    bool kickPressed_ = false;
};

}  // namespace GangFighter
