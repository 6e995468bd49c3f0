#include "shooter2d/Player2DManager.h"

#include <array>

#include "Time.h"
#include "UtilsClass.h"
#include "anim/Animator.h"
#include "input/Input.h"
#include "physics2d/Collider2D.h"
#include "physics2d/Physics2D.h"
#include "physics2d/Rigidbody2D.h"
#include "shooter2d/FighterLink.h"
#include "shooter2d/GameManager.h"
#include "shooter2d/Gun.h"
#include "shooter2d/ShooterLayers.h"

namespace Shooter2D {
namespace {

using State = Player2DManager::statebehaviour;

// Each on-screen key's bit in the held set.
enum KeyBit : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8, kJump = 16, kAttack = 32 };

unsigned BitOf(std::string_view key) {
    if (key == "up") return kUp;
    if (key == "down") return kDown;
    if (key == "left") return kLeft;
    if (key == "right") return kRight;
    if (key == "jump") return kJump;
    if (key == "attack") return kAttack;
    return 0;
}

// The axis that the keys still held of one pair give.
float AxisOf(unsigned held, unsigned negative, unsigned positive) {
    if ((held & positive) != 0) return 1.0f;
    return (held & negative) != 0 ? -1.0f : 0.0f;
}

// How far below the gunner the ground test reaches when the template has no foot marker.
constexpr float kFootReach = 0.15f;

struct Request {
    std::string_view name;
    std::string_view stateName;
    State state;
};
constexpr std::array<Request, 6> kRequests = {{
    {"OnIdle", "Idle", State::IDLE},
    {"OnRun", "Run", State::RUN},
    {"OnShoot", "Shoot", State::SHOOT},
    {"OnJump", "Jump", State::JUMP},
    {"OnDamage", "Damage", State::DAMAGE},
    {"IsDead", "Dead", State::DEAD},
}};

}  // namespace

void Player2DManager::Awake() {
    horizontalSpeed = 4.0f;
    verticalSpeed = 4.0f;
    anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    myAnim = anim;
    myBoxCollider2d = GetComponent<engine::BoxCollider2D>();
    myRigidbody = GetComponent<engine::Rigidbody2D>();
    lastNewsAt_ = engine::Time::time();
}

void Player2DManager::FixedUpdate() {
    if (!onMobileButton) {
        h = engine::Input::GetAxisRaw("Horizontal");
        v = engine::Input::GetAxisRaw("Vertical");
    }
    if (isLocalPlayer) {
        Move();
        Attack();
        if (IsMoving() || jumped) {
            UpdateStatusToServer();
        } else if (currentStateBehaviour != State::IDLE) {
            FighterLink::Of(gameObject().world()).EmitAnimation("OnIdle");
        }
    } else if (engine::Rigidbody2D* body = myRigidbody.get()) {
        const engine::Vec2 velocity = body->velocity();
        lastVelocityX = velocity.x;
        lastVelocityY = velocity.y;
        // Its moves come as news; without any for a while it has stopped.
        if (!jumped && engine::Time::time() - lastNewsAt_ >= remoteIdleSeconds) Request("OnIdle");
    }
    Jump();
}

void Player2DManager::Move() {
    isMove = false;
    stop = false;
    engine::Transform& self = transform();
    const engine::Vec3 before = self.position();
    const float stepLength = horizontalSpeed * engine::Time::deltaTime();
    if (h == 0.0f) Request("OnIdle");
    if (h != 0.0f) {
        // Turn first, so the step goes the way the gunner now faces.
        self.SetRotation(engine::Euler(0.0f, h > 0.0f ? 0.0f : 180.0f, 0.0f));
        self.Translate(engine::Vec3(1.0f, 0.0f, 0.0f) * stepLength, true);
        isMove = true;
        Request("OnRun");
    }
    if (v != 0.0f) {
        self.Translate(engine::Vec3(0.0f, v > 0.0f ? 1.0f : -1.0f, 0.0f) * stepLength, true);
        isMove = true;
        Request("OnRun");
    }
    StayOffLimits(before);
}

// A step that ends within MaxDistance of a limit marker (at the gunner's height) is undone.
void Player2DManager::StayOffLimits(const engine::Vec3& before) {
    const GameManager* level = GameManager::instance.get();
    if (!level) return;
    engine::Transform& self = transform();
    for (const engine::Ref<engine::GameObject>& marker : {level->minXPoint, level->maxXPoint}) {
        const engine::GameObject* limit = marker.get();
        if (!limit) continue;
        const engine::Vec3 now = self.position();
        engine::Vec3 at = limit->transform().position();
        at.y = now.y;
        const engine::Vec3 gap = now - at;
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < MaxDistance * MaxDistance)
            self.SetPosition(before);
    }
}

void Player2DManager::Attack() {
    if (attack || engine::Input::GetKey("space") || engine::Input::GetKey("joystick button 2")) {
        Request("OnShoot");
        FighterLink::Of(gameObject().world()).EmitAnimation("OnShoot");
    }
}

void Player2DManager::UpdateStatusToServer() {
    const engine::Transform& self = transform();
    statusText_.assign(id);
    statusText_ += ':';
    UtilsClass::AppendVector3(statusText_, self.position());
    statusText_ += ':';
    UtilsClass::AppendQuaternion(statusText_, self.rotation());
    const FighterLink& link = FighterLink::Of(gameObject().world());
    link.EmitPosAndRot(statusText_);
    if (IsMoving() && !jumped) link.EmitAnimation("OnRun");
}

void Player2DManager::Jump() {
    if (isLocalPlayer) {
        if (!onMobileButton) m_jump = engine::Input::GetButton("Jump");
        if (m_jump) FighterLink::Of(gameObject().world()).EmitJump();
    }
    const engine::Vec3 from = transform().position();
    const engine::GameObject* footMark = foot.get();
    const engine::Vec3 to =
        footMark ? footMark->transform().position() : from - engine::Vec3(0.0f, kFootReach, 0.0f);
    isGrounded = static_cast<bool>(
        engine::Physics2D::Linecast({from.x, from.y}, {to.x, to.y}, 1 << kGroundLayer));
    if (m_jump && isGrounded && !jumped) {
        if (engine::Rigidbody2D* body = myRigidbody.get()) {
            const engine::Vec3 up = transform().up();
            body->AddForce(engine::Vec2(up.x, up.y) * jumpForce, engine::ForceMode2D::Force);
        }
        jumpTime = jumpDelay;
        Request("OnJump");
        jumped = true;
    }
    jumpTime -= engine::Time::deltaTime();
    if (jumpTime <= 0.0f && isGrounded && jumped) jumped = false;
}

void Player2DManager::UpdateAnimator(std::string_view request) {
    if (!isLocalPlayer) lastNewsAt_ = engine::Time::time();
    Request(request);
}

void Player2DManager::Request(std::string_view request) {
    engine::Animator* animator = myAnim.get();
    if (!animator || request.empty()) return;
    for (const auto& entry : kRequests) {
        if (entry.name != request) continue;
        const bool inState = animator->GetCurrentStateName() == entry.stateName;
        if (entry.state == State::DEAD) {
            if (inState) return;
            animator->SetTrigger(entry.name);
            currentStateBehaviour = State::DEAD;
        } else if (entry.state == State::SHOOT || entry.state == State::JUMP) {
            if (inState || OnCorroutine) return;
            StartCoroutine(entry.state == State::SHOOT ? RunShootAnim() : RunJumpAnim());
        } else {
            if (inState || OnCorroutine) return;
            animator->SetTrigger(entry.name);
            currentStateBehaviour = entry.state;
        }
        return;
    }
}

engine::Routine Player2DManager::RunShootAnim() {
    OnCorroutine = true;
    if (engine::Animator* animator = myAnim.get()) animator->SetTrigger("OnShoot");
    currentStateBehaviour = State::SHOOT;
    co_await engine::WaitForSeconds{shootAnimTime};
    if (Gun* gun = gameObject().GetComponentInChildren<Gun>(true)) gun->m_Shoot = true;
    OnCorroutine = false;
    Request("OnIdle");
}

engine::Routine Player2DManager::RunJumpAnim() {
    OnCorroutine = true;
    if (engine::Animator* animator = myAnim.get()) animator->SetTrigger("OnJump");
    currentStateBehaviour = State::JUMP;
    co_await engine::WaitForSeconds{jumpAnimTime};
    m_jump = false;
    OnCorroutine = false;
    Request("OnIdle");
}

void Player2DManager::UpdatePosition(const engine::Vec3& position) {
    if (!isLocalPlayer) lastNewsAt_ = engine::Time::time();
    transform().SetPosition(position);
}

void Player2DManager::UpdateRotation(const engine::Quat& rotation) {
    if (isLocalPlayer) return;
    lastNewsAt_ = engine::Time::time();
    transform().SetRotation(rotation);
}

void Player2DManager::EnableKey(std::string_view key) {
    onMobileButton = true;
    const unsigned bit = BitOf(key);
    heldButtons_ |= bit;
    if (bit == kUp) v = 1.0f;
    if (bit == kDown) v = -1.0f;
    if (bit == kRight) h = 1.0f;
    if (bit == kLeft) h = -1.0f;
    if (bit == kJump) m_jump = true;
    if (bit == kAttack) attack = true;
}

void Player2DManager::DisableKey(std::string_view key) {
    const unsigned bit = BitOf(key);
    heldButtons_ &= ~bit;
    // Another button still held keeps the on-screen controls in charge (and its direction).
    onMobileButton = heldButtons_ != 0;
    if (bit == kUp || bit == kDown) v = AxisOf(heldButtons_, kDown, kUp);
    if (bit == kLeft || bit == kRight) h = AxisOf(heldButtons_, kLeft, kRight);
    if (bit == kJump) m_jump = false;
    if (bit == kAttack) attack = false;
}

}  // namespace Shooter2D
