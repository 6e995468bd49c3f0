#include "pool/TableBalls.h"

#include "GameObject.h"
#include "World.h"
#include "log/Log.h"
#include "pool/BallTemplates.h"
#include "pool/SnookerBallController.h"
#include "pool/TableGeometry.h"

namespace Pool {

void TableBalls::SpawnAll() {
    for (int number = 0; number <= 15; ++number) {
        engine::GameObject& ball = world_.Instantiate(
            RealBallTemplate(number), Table::StartPosition(number), engine::IdentityRotation());
        Add(*ball.GetComponent<SnookerBallController>());
        if (number == 0) {
            cueBall = &ball;
            originalCueBallPosition = Table::kCueBallSpot;
        }
    }
}

void TableBalls::Add(SnookerBallController& ball) {
    balls[ball.id] = &ball;
}

SnookerBallController* TableBalls::Find(int number) const {
    const auto found = balls.find(number);
    return found == balls.end() ? nullptr : found->second.get();
}

bool TableBalls::AllStopped() const {
    for (const auto& [number, ball] : balls)
        if (const SnookerBallController* live = ball.get(); live && !live->stoped) return false;
    return true;
}

void TableBalls::ReportAll() const {
    if (!ballMoved) return;
    for (const auto& [number, ball] : balls) {
        if (const SnookerBallController* live = ball.get()) {
            const engine::Transform& at = live->transform();
            ballMoved(number, at.position(), at.rotation());
        }
    }
}

void TableBalls::Clear() {
    for (const auto& [number, ball] : balls)
        if (SnookerBallController* live = ball.get()) world_.Destroy(live->gameObject());
    balls.clear();
    cueBall.reset();
}

void TableBalls::ReportFailure(std::string_view what) const {
    engine::Log::Error(what);
    if (failure) failure(what);
}

}  // namespace Pool
