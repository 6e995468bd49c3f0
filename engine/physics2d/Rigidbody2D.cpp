/*
 * Gives game code access to a Box2D body through a record kept by the scene's physics. Calls first
 * obtain that record, registering it if needed, and setters then refuse values that are not
 * finite. Most go on to Prepare, which brings the body up to date with its transform and settings
 * or creates it; MovePosition only stores a target for the next step. Angles are degrees here and
 * radians in Box2D.
 */
#include "physics2d/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "log/Log.h"
#include "physics2d/PhysicsWorld2D.h"
#include "physics2d/internal/Box2DWorld.h"

namespace engine {
namespace {

constexpr float kDegreesPerRadian = 57.295779513082320876798f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Bad numbers would spread through the whole simulation; they are refused where they enter.
bool Accepts(const Rigidbody2D& body, const char* call, Vec2 value) {
    if (Finite(value)) return true;
    Log::Error("Rigidbody2D on " + body.gameObject().name + ": " + call + "(" +
               std::to_string(value.x) + ", " + std::to_string(value.y) +
               ") is not finite; ignored");
    return false;
}

}  // namespace

void Rigidbody2D::Awake() {
    Entry();
}

void Rigidbody2D::OnDestroy() {
    // Unregistering also detaches the body's colliders, which look for another body at the next
    // sync.
    if (const auto entry = entry_.lock()) entry->owner->Unregister(*entry);
}

detail::RigidbodyEntry2D* Rigidbody2D::Entry() const {
    // This test comes first because a destroyed body's record may already be gone, and registering
    // again would bring it back into the simulation.
    if (detail::IsDestroyed(*this) || !HasGameObject()) return nullptr;
    if (const auto known = entry_.lock()) return known.get();
    // The record lives in the scene's physics, which outlives this call.
    return PhysicsWorld2D::Of(gameObject().world()).bodies().Register(*this).get();
}

Vec2 Rigidbody2D::velocity() const {
    detail::RigidbodyEntry2D* entry = Entry();
    // Prepare may run a full sync when bodies or colliders were added or removed, so even this
    // getter can create the body.
    return entry ? FromB2(entry->owner->Prepare(*entry).GetLinearVelocity()) : Vec2(0.0f);
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    detail::RigidbodyEntry2D* entry = Entry();
    if (!entry || !Accepts(*this, "SetVelocity", value)) return;
    entry->owner->Prepare(*entry).SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
    detail::RigidbodyEntry2D* entry = Entry();
    return entry ? entry->owner->Prepare(*entry).GetAngularVelocity() * kDegreesPerRadian : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    detail::RigidbodyEntry2D* entry = Entry();
    // The single number travels as a Vec2 to reuse the check, so the error message shows a second
    // value of 0.
    if (!entry || !Accepts(*this, "SetAngularVelocity", Vec2(degreesPerSecond, 0.0f))) return;
    // For example, 90 degrees per second becomes about 1.571 radians per second.
    entry->owner->Prepare(*entry).SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

Vec2 Rigidbody2D::position() const {
    detail::RigidbodyEntry2D* entry = Entry();
    return entry ? FromB2(entry->owner->Prepare(*entry).GetPosition()) : Vec2(0.0f);
}

float Rigidbody2D::rotation() const {
    detail::RigidbodyEntry2D* entry = Entry();
    return entry ? entry->owner->Prepare(*entry).GetAngle() * kDegreesPerRadian : 0.0f;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    detail::RigidbodyEntry2D* entry = Entry();
    if (!entry || !Accepts(*this, "AddForce", force)) return;
    b2Body& body = entry->owner->Prepare(*entry);
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes velocity at once: (6, 0) on a dynamic body of mass 2 adds 3 units per
        // second. The true wakes a sleeping body, which would otherwise ignore the push.
        body.ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body.ApplyForceToCenter(ToB2(force), true);  // Box2D clears forces after each step
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    detail::RigidbodyEntry2D* entry = Entry();
    if (!entry || !Accepts(*this, "AddForceAtPosition", force) ||
        !Accepts(*this, "AddForceAtPosition", point))
        return;
    b2Body& body = entry->owner->Prepare(*entry);
    if (mode == ForceMode2D::Impulse) {
        body.ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    } else {
        body.ApplyForce(ToB2(force), ToB2(point), true);
    }
}

void Rigidbody2D::MovePosition(Vec2 target) {
    detail::RigidbodyEntry2D* entry = Entry();
    if (!entry || !Accepts(*this, "MovePosition", target)) return;
    // A later call before the step replaces the target. At a step of 0.02 seconds, a target 1 unit
    // away makes a non-static body travel at 50 units per second, after which its earlier velocity
    // returns. A sync made by Prepare passes 0 seconds and leaves the target waiting.
    entry->moveTarget = ToB2(target);
}

}  // namespace engine
