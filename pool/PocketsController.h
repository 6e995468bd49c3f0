#pragma once
// A pocket: each frame, every real ball within reach of its point has dropped. An object ball
// is reported once and removed; the cue ball goes back to its spot, keeping its speed. On the
// device that is not the host there are no real balls, so its pockets do nothing.
#include <vector>

#include "Component.h"

namespace Pool {

class TableBalls;

class PocketsController : public engine::Component {
  public:
    /// A ball drops when its squared distance to the pocket is below this.
    float maxDistance = 1.0f;

    void Awake() override { removed_.reserve(16); }
    void Update() override;

  private:
    void ReturnCueBall(TableBalls& table) const;
    // The balls this frame's pass removed (kept for its storage).
    std::vector<int> removed_;
};

}  // namespace Pool
