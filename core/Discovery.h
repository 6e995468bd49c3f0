#pragma once
// How a game client finds its server: while no server is known, one PING leaves per interval,
// whatever the frame rate; a PONG from any server ends the search. The manager keeps
// `serverFound` and `waitingSearch` as its own fields (others read them by name), and this
// helper works on them through references.
#include <functional>

#include "Component.h"
#include "Coroutine.h"

class Discovery {
  public:
    /// `ping` sends one PING (the manager's EmitPing); `intervalSeconds` is the scaled time
    /// a discovery step waits before the next one may start.
    Discovery(bool& serverFound, bool& waitingSearch, float intervalSeconds,
              std::function<void()> ping);
    Discovery(const Discovery&) = delete;
    Discovery& operator=(const Discovery&) = delete;

    /// Runs after each step's wait, once `waitingSearch` is clear again (the cube demo hosts
    /// from here when nobody answered). Optional.
    std::function<void()> afterWait;

    /// Call each frame from the owner's Update: while no server is known, starts a step.
    void Tick(engine::Component& owner);
    /// Starts one step on the owner unless one is under way (managers that keep pinging
    /// during a game call this directly).
    void StartStep(engine::Component& owner);
    /// A PONG arrived.
    void OnPong() { serverFound_ = true; }
    /// Forgets the server; the search starts again at the next Tick.
    void Restart() { serverFound_ = false; }

    float intervalSeconds() const { return intervalSeconds_; }
    /// PINGs sent so far.
    int pingsSent() const { return pingsSent_; }

  private:
    engine::Routine Step();

    bool& serverFound_;
    bool& waitingSearch_;
    float intervalSeconds_;
    std::function<void()> ping_;
    int pingsSent_ = 0;
};
