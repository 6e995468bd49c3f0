#include "pool/SnookerBallController.h"

#include <cmath>
#include <exception>
#include <string>

#include "GameObject.h"
#include "Time.h"
#include "World.h"
#include "log/Log.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "pool/TableBalls.h"
#include "pool/TableGeometry.h"

namespace Pool {

void SnookerBallController::Strike(engine::GameObject& marker, float force) {
    _direction = &marker;
    _force = force;
    onMove = true;
}

void SnookerBallController::Awake() {
    stoped = true;
    body_ = GetComponent<engine::Rigidbody>();
}

void SnookerBallController::Start() {
    engine::Rigidbody* body = body_.get();
    if (!body) return;
    body->sleepThreshold = kSleepThreshold;
    // A racked ball rests until something hits it: asleep from the start, it cannot creep by a
    // millionth while the players join, which a break would grow into another game.
    body->Sleep();
}

TableBalls* SnookerBallController::Balls() const {
    return gameObject().world().services().Find<TableBalls>();
}

void SnookerBallController::Update() {
    TableBalls* table = Balls();
    const engine::Rigidbody* body = body_.get();
    if (!table || !body || !table->Started()) return;
    const float speed = glm::length(body->velocity());
    if (speed > 0.0f && table->ballMoved)
        table->ballMoved(id, transform().position(), transform().rotation());
    stoped = speed < kStoppedSpeed;
}

void SnookerBallController::FixedUpdate() {
    try {
        engine::Rigidbody* body = body_.get();
        if (!body) throw std::runtime_error("ball " + std::to_string(id) + " has no body");
        engine::Vec3 velocity = body->velocity();
        bool changed = false;
        if (velocity.y > 0.0f) {
            velocity.y *= kUpwardDamping;
            changed = true;
        }
        // The cloth's rolling resistance: a steady loss of speed, path and spin kept as they
        // are, so a ball slows evenly along a straight line and stops instead of creeping.
        const float flat = std::hypot(velocity.x, velocity.z);
        const bool onCloth = transform().position().y < Table::kBallRadius + kOnClothMargin;
        if (flat > 0.0f && onCloth) {
            const float slower = flat - Table::kRollingDeceleration * engine::Time::deltaTime();
            const float kept = slower > kStoppedSpeed ? slower / flat : 0.0f;
            velocity.x *= kept;
            velocity.z *= kept;
            body->SetAngularVelocity(body->angularVelocity() * kept);
            changed = true;
        }
        if (changed) body->SetVelocity(velocity);
        if (onMove) {
            onMove = false;
            const engine::GameObject* marker = _direction.get();
            if (!marker)
                throw std::runtime_error("the strike of ball " + std::to_string(id) +
                                         " has no direction marker");
            const engine::Vec3 push = -marker->transform().forward() * _force;
            if (!std::isfinite(push.x) || !std::isfinite(push.y) || !std::isfinite(push.z))
                throw std::runtime_error("ball " + std::to_string(id) +
                                         " refused a strike of force " + std::to_string(_force));
            body->AddForce(push, engine::ForceMode::Force);
        }
    } catch (const std::exception& e) {
        if (const TableBalls* table = Balls())
            table->ReportFailure(e.what());
        else
            engine::Log::Error(e.what());
    }
}

void SnookerBallController::OnCollisionEnter(const engine::Collision& collision) {
    const TableBalls* table = Balls();
    const engine::Rigidbody* body = body_.get();
    if (!table || !table->impact || !body || !collision.gameObject) return;
    BallImpact impact;
    impact.ball = id;
    impact.point = collision.point;
    impact.speed = glm::length(collision.impulse) / body->mass;
    if (impact.speed < kQuietImpact) return;
    if (const auto* other = collision.gameObject->GetComponent<SnookerBallController>()) {
        if (other->id < id) return;  // the pair is told once, by its lower number
        impact.kind = BallImpact::Kind::Ball;
        impact.other = other->id;
    } else if (collision.gameObject->tag == Table::kCushionTag) {
        impact.kind = BallImpact::Kind::Cushion;
    } else {
        return;
    }
    table->impact(impact);
}

}  // namespace Pool
