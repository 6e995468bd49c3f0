#pragma once
// The real balls on the host's table, and what the table tells the rest of the game: a ball
// that moved, one that dropped, an impact for the sounds, a failure for the log line. A scene
// service (world.services().Get<TableBalls>()), so the balls and pockets of a scene find it
// and it goes with the scene; the game flow fills and clears it and sets the reports.
#include <functional>
#include <map>
#include <string_view>

#include "Math.h"
#include "Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Pool {

class SnookerBallController;

/// Two things met on the host's table. `speed` is the change of speed the impact gave the
/// ball (units/s): what a sound's loudness follows.
struct BallImpact {
    enum class Kind { Ball, Cushion };
    Kind kind = Kind::Ball;
    int ball = 0;
    int other = -1;  // the other ball's number; -1 for a cushion
    float speed = 0.0f;
    engine::Vec3 point{0.0f};
};

class TableBalls {
  public:
    explicit TableBalls(engine::World& world) : world_(world) {}

    /// The real balls by number, the cue ball under 0.
    std::map<int, engine::Ref<SnookerBallController>> balls;
    /// The cue ball, put back here when it drops.
    engine::Ref<engine::GameObject> cueBall;
    engine::Vec3 originalCueBallPosition{0.0f};

    // What the table reports; each may stay unset.
    /// Whether balls send their motion yet (the network manager's startedGame).
    std::function<bool()> gameStarted;
    /// A moving ball's number, position and rotation, once per frame while it moves.
    std::function<void(int, const engine::Vec3&, const engine::Quat&)> ballMoved;
    /// A ball other than the cue ball dropped (once per ball).
    std::function<void(int)> ballPocketed;
    std::function<void(const BallImpact&)> impact;
    /// A failure worth showing on the screen's log line.
    std::function<void(std::string_view)> failure;

    /// Makes the sixteen real balls on their start places and enters them (the game flow's
    /// spawn, in one call).
    void SpawnAll();
    /// Enters one ball under its number, replacing what was there.
    void Add(SnookerBallController& ball);
    /// The live ball with that number, or null.
    SnookerBallController* Find(int number) const;
    /// Whether every ball still on the table counts as stopped.
    bool AllStopped() const;
    /// Reports every ball on the table once through ballMoved, so mirrors rest where the balls
    /// rest even when a motion report was lost.
    void ReportAll() const;
    /// Destroys every ball and empties the map.
    void Clear();

    bool Started() const { return gameStarted && gameStarted(); }
    void ReportFailure(std::string_view what) const;

  private:
    engine::World& world_;
};

}  // namespace Pool
