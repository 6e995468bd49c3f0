#include "pool/PocketsController.h"

#include "GameObject.h"
#include "World.h"
#include "pool/SnookerBallController.h"
#include "pool/TableBalls.h"
#include "pool/TableGeometry.h"

namespace Pool {
namespace {

// Whether a ball centred at `at` would overlap a ball of the table other than the cue ball.
bool Occupied(const TableBalls& table, const engine::Vec3& at) {
    const float clear = Table::kBallDiameter * Table::kBallDiameter;
    for (const auto& [number, ball] : table.balls) {
        const SnookerBallController* live = ball.get();
        if (number == 0 || !live) continue;
        const engine::Vec3 d = live->transform().position() - at;
        if (d.x * d.x + d.z * d.z < clear) return true;
    }
    return false;
}

}  // namespace

void PocketsController::Update() {
    TableBalls* table = gameObject().world().services().Find<TableBalls>();
    if (!table) return;
    removed_.clear();
    const engine::Vec3 pocket = transform().position();
    for (const auto& [number, ball] : table->balls) {
        SnookerBallController* live = ball.get();
        if (!live) continue;
        const engine::Vec3 d = live->transform().position() - pocket;
        if (glm::dot(d, d) >= maxDistance) continue;
        if (number == 0) {
            ReturnCueBall(*table);
            continue;
        }
        if (live->pocketed) continue;
        live->pocketed = true;
        removed_.push_back(number);
        if (table->ballPocketed) table->ballPocketed(number);
        gameObject().world().Destroy(live->gameObject());
    }
    for (const int number : removed_) table->balls.erase(number);
}

void PocketsController::ReturnCueBall(TableBalls& table) const {
    engine::GameObject* cueBall = table.cueBall.get();
    if (!cueBall) return;
    // The spot, or when a ball rests on it the nearest free place behind it, toward the head
    // cushion: a cue ball put inside another ball would throw both off the table.
    engine::Vec3 at = table.originalCueBallPosition;
    const float limit = -Table::kHalfLength + Table::kBallRadius;
    while (Occupied(table, at) && at.x - Table::kBallDiameter > limit) at.x -= 0.25f;
    cueBall->transform().SetPosition(at);
}

}  // namespace Pool
