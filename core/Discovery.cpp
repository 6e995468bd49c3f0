#include "Discovery.h"

#include <utility>

Discovery::Discovery(bool& serverFound, bool& waitingSearch, float intervalSeconds,
                     std::function<void()> ping)
    : serverFound_(serverFound),
      waitingSearch_(waitingSearch),
      intervalSeconds_(intervalSeconds),
      ping_(std::move(ping)) {}

void Discovery::Tick(engine::Component& owner) {
    if (!serverFound_) StartStep(owner);
}

void Discovery::StartStep(engine::Component& owner) {
    // A step that would end at once is not started at all: no routine is made each frame.
    if (waitingSearch_) return;
    owner.StartCoroutine(Step());
}

// The routine belongs to the owner, and this helper is a member of the owner, so `this`
// outlives every step.
engine::Routine Discovery::Step() {
    if (waitingSearch_) co_return;
    waitingSearch_ = true;
    ++pingsSent_;
    if (ping_) ping_();
    co_await engine::WaitForSeconds{intervalSeconds_};
    waitingSearch_ = false;
    if (afterWait) afterWait();
}
