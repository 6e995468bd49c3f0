#include "brawler/PlayerController.h"

#include <array>

#include "Time.h"
#include "World.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "brawler/BrawlerLink.h"
#include "brawler/BrawlerLooks.h"
#include "brawler/BrawlerMessages.h"
#include "brawler/BrawlerSounds.h"
#include "brawler/FighterRoster.h"
#include "brawler/PlayerHealth.h"
#include "controls/OnScreenStick.h"
#include "figure/Figure.h"
#include "figure/FigureLooks.h"
#include "input/Input.h"
#include "input/SceneButtons.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/TextMesh.h"

namespace GangFighter {
namespace {

namespace M = Messages;

// Each on-screen control's bit in the held set.
enum KeyBit : unsigned {
    kLeft = 1,
    kRight = 2,
    kUp = 4,
    kDown = 8,
    kPunch = 16,
    kKick = 32,
    kJump = 64,
};

unsigned BitOf(std::string_view key) {
    if (key == "left") return kLeft;
    if (key == "right") return kRight;
    if (key == "up") return kUp;
    if (key == "down") return kDown;
    if (key == "punch") return kPunch;
    if (key == "kick") return kKick;
    if (key == "jump") return kJump;
    return 0;
}

// The axis the held controls of one pair give.
float AxisOf(unsigned held, unsigned negative, unsigned positive) {
    if ((held & positive) != 0) return 1.0f;
    return (held & negative) != 0 ? -1.0f : 0.0f;
}

float Sign(float value) {
    if (value > 0.0f) return 1.0f;
    return value < 0.0f ? -1.0f : 0.0f;
}

// Keys and gamepad buttons of the attacks.
constexpr std::string_view kPunchKey = "left ctrl";
constexpr std::string_view kPunchPadButton = "joystick button 2";  // west
constexpr std::string_view kKickKey = "m";
constexpr std::string_view kKickPadButton = "joystick button 3";  // north
// The swing of another player's fighter is heard less loudly than the own one.
constexpr float kOtherSwingVolume = 0.6f;
// The own fighter's feet sound every stride, softly.
constexpr float kStride = 0.9f;
constexpr float kFootstepVolume = 0.5f;

enum class Guard { None, Attacking };
struct Command {
    std::string_view command;
    std::string_view trigger;
    std::string_view state;
    // Walking and idling wait while a punch or kick plays, so the swing is seen whole.
    Guard guard;
};
constexpr std::array<Command, 9> kCommands = {{
    {M::kCommandWalk, "IsWalk", "Walk", Guard::Attacking},
    {M::kCommandWalkBack, "IsWalkBack", "WalkBack", Guard::Attacking},
    {M::kCommandIdle, "IsIdle", "Idle", Guard::Attacking},
    {M::kCommandJump, "IsJump", "Jump", Guard::None},
    {M::kCommandGrab, "IsGrab", "Grab", Guard::None},
    {M::kCommandDamage, "IsDamage", "Damage", Guard::None},
    {M::kCommandDead, "IsDead", "Dead", Guard::None},
    {M::kCommandPunch, "IsPunch", "Punch", Guard::None},
    {M::kCommandKick, "IsKick", "Kick", Guard::None},
}};

}  // namespace

void BindFighterButtons(engine::World& world) {
    engine::BindSceneButton(world, "Jump", {"space", "joystick button 0"});
}

void PlayerController::Awake() {
    myAnim = gameObject().GetComponentInChildren<engine::Animator>(true);
    myRigidbody = GetComponent<engine::Rigidbody>();
    if (!model) model = gameObject().GetComponentInChildren<engine::Figure>(true);
    health_ = GetComponent<PlayerHealth>();
    if (!joystick) {
        if (engine::GameObject* stick = gameObject().world().FindIncludingInactive(kStickName))
            joystick = stick->GetComponent<engine::OnScreenStick>();
    }
}

bool PlayerController::KnockedOut() const {
    const PlayerHealth* health = health_.get();
    return health != nullptr && health->onRagdollAnim;
}

void PlayerController::FixedUpdate() {
    if (isLocalPlayer) {
        Attack();
        Move();
    }
    Jump();
}

void PlayerController::Attack() {
    const BrawlerLink& link = BrawlerLink::Of(gameObject().world());
    const bool punchAsked = engine::Input::GetKey(kPunchKey) ||
                            engine::Input::GetKey(kPunchPadButton) ||
                            (heldButtons_ & kPunch) != 0 || punchPressed_;
    const bool kickAsked = engine::Input::GetKey(kKickKey) ||
                           engine::Input::GetKey(kKickPadButton) || (heldButtons_ & kKick) != 0 ||
                           kickPressed_;
    punchPressed_ = false;
    kickPressed_ = false;
    if (KnockedOut()) {
        // Lying knocked out, hidden: no swing starts and none lands from there.
        hit = false;
        return;
    }
    if (isPunch || punchAsked) {
        currentState = state::attack;
        UpdateAnimator(M::kCommandPunch);
        link.EmitAnimation(M::kCommandPunch);
    }
    if (isKick || kickAsked) {
        currentState = state::attack;
        UpdateAnimator(M::kCommandKick);
        link.EmitAnimation(M::kCommandKick);
    }
    // The attack that ended since the last step lands now.
    if (hit) {
        hit = false;
        RunHitTest();
    }
}

void PlayerController::RunHitTest() {
    engine::World& world = gameObject().world();
    const BrawlerLink& link = BrawlerLink::Of(world);
    const engine::Vec3 own = transform().position();
    for (const FighterRoster::Entry& entry : FighterRoster::Of(world).entries()) {
        const PlayerController* other = entry.fighter.get();
        if (other == nullptr || other == this || entry.id == id) continue;
        const engine::Vec3 gap = other->transform().position() - own;
        if (glm::dot(gap, gap) < minDistanceToPlayer && !other->KnockedOut())
            link.EmitDamage(id, entry.id);
    }
}

void PlayerController::ReadSteering() {
    move = false;
    h = 0.0f;
    v = 0.0f;
    if (KnockedOut()) return;
    h = AxisOf(heldButtons_, kLeft, kRight);
    v = AxisOf(heldButtons_, kDown, kUp);
    // The stick's x is positive when the knob goes left; without a stick the keys steer.
    engine::Vec3 delta{0.0f};
    if (const engine::OnScreenStick* stick = joystick.get()) {
        delta = stick->delta();
    } else {
        delta = {-engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"),
                 0.0f};
    }
    if (delta.x != 0.0f || delta.y != 0.0f) {  // an off-centre stick wins over the buttons
        h = -Sign(delta.x);
        v = Sign(delta.y);
    }
    move = h != 0.0f || v != 0.0f;
}

void PlayerController::Move() {
    ReadSteering();
    engine::Transform& self = transform();
    const float step = engine::Time::deltaTime();
    if (h != 0.0f) self.Rotate(engine::kUp, h * step * rotateSpeed);
    if (v != 0.0f) {
        self.Translate(engine::kForward * (v * step * verticalSpeed), true);
        walkedSinceStep_ += step * verticalSpeed;
        if (walkedSinceStep_ >= kStride && onGrounded) {
            walkedSinceStep_ = 0.0f;
            if (engine::AudioSource* source = movesSource.get())
                source->PlayOneShot(BrawlerSounds::Get().Footstep(), kFootstepVolume);
        }
    }
    const BrawlerLink& link = BrawlerLink::Of(gameObject().world());
    link.EmitPosAndRot(self.position(), self.rotation());
    std::string_view command = M::kCommandIdle;
    if (h != 0.0f || v != 0.0f || isJumping) {
        currentState = state::walk;
        command = v > 0.0f ? M::kCommandWalk : M::kCommandWalkBack;
    } else {
        currentState = state::idle;
    }
    UpdateAnimator(command);
    link.EmitAnimation(command);
}

void PlayerController::Jump() {
    const engine::Vec3 origin = transform().position() + engine::Vec3(0.0f, 0.1f, 0.0f);
    onGrounded = engine::Physics::Raycast(
        origin, -engine::kUp, m_GroundCheckDistance, engine::LayerMask::kDefaultRaycastLayers,
        engine::QueryTriggerInteraction::Ignore, nullptr, &gameObject());
    jumpTime -= engine::Time::deltaTime();
    if (isLocalPlayer && !onMobileButton) m_jump = engine::Input::GetButton("Jump");
    if (KnockedOut()) m_jump = false;  // a knocked-out fighter lies still
    if (jumpTime <= 0.0f && isJumping && onGrounded) {
        m_jump = false;
        isJumping = false;
        UpdateAnimator(M::kCommandJump);
    }
    if (m_jump && !isJumping) {
        if (engine::Rigidbody* body = myRigidbody.get())
            body->AddForce(engine::kUp * jumpPower, engine::ForceMode::VelocityChange);
        isJumping = true;
        jumpTime = jumpdelay;
    }
}

void PlayerController::UpdateAnimator(std::string_view _animation) {
    engine::Animator* animator = myAnim.get();
    if (animator == nullptr) return;
    for (const Command& entry : kCommands) {
        if (entry.command != _animation) continue;
        if (animator->GetCurrentStateName() == entry.state) return;
        if (entry.guard == Guard::Attacking && (isPunch || isKick)) return;
        animator->SetTrigger(entry.trigger);
        if (entry.command == M::kCommandPunch)
            StartCoroutine(AttackRoutine(&PlayerController::isPunch, punchTime));
        if (entry.command == M::kCommandKick)
            StartCoroutine(AttackRoutine(&PlayerController::isKick, kickTime));
        return;
    }
}

engine::Routine PlayerController::AttackRoutine(bool PlayerController::*active, float seconds) {
    if (this->*active) co_return;
    this->*active = true;
    if (engine::AudioSource* source = movesSource.get()) {
        const BrawlerSounds& sounds = BrawlerSounds::Get();
        source->PlayOneShot(active == &PlayerController::isPunch ? sounds.Punch() : sounds.Kick(),
                            isLocalPlayer ? 1.0f : kOtherSwingVolume);
    }
    co_await engine::WaitForSeconds{seconds};
    this->*active = false;
    if (isLocalPlayer) hit = true;
}

void PlayerController::Set3DName(std::string_view text) {
    name = std::string(text);
    if (auto* label = gameObject().GetComponentInChildren<engine::TextMesh>(true))
        label->text = name;
}

void PlayerController::SetUpCharacter(int _character_index) {
    character_index = LookOrFirst(_character_index);
    if (engine::Figure* figure = model.get())
        figure->ApplyLook(kLooks[static_cast<std::size_t>(character_index)].figureLook);
}

void PlayerController::UpdatePosition(const engine::Vec3& position) {
    if (isLocalPlayer || isJumping) return;
    transform().SetPosition(position);
}

void PlayerController::UpdateRotation(const engine::Quat& _rotation) {
    if (isLocalPlayer) return;
    transform().SetRotation(_rotation);
}

void PlayerController::EnableKey(std::string_view _key) {
    onMobileButton = true;
    const unsigned bit = BitOf(_key);
    heldButtons_ |= bit;
    if (bit == kPunch) punchPressed_ = true;
    if (bit == kKick) kickPressed_ = true;
    if (bit == kJump) m_jump = true;
}

void PlayerController::DisableKey(std::string_view _key) {
    const unsigned bit = BitOf(_key);
    heldButtons_ &= ~bit;
    // Another control still held keeps the on-screen controls in charge.
    onMobileButton = heldButtons_ != 0;
    if (bit == kJump) m_jump = false;
}

}  // namespace GangFighter
