#pragma once
// A mirrored ball on the device that is not the host: moved only by the host's reports, and
// heard when another ball leaves the mirrored cue ball's trigger volume.
#include "Component.h"
#include "Math.h"

namespace Pool {

class NetworkBall : public engine::Component {
  public:
    int id = 0;

    /// Moves the ball to (x, its own height, z) and turns it; a rotation that is not finite
    /// or has no length is refused (false) and changes nothing, others are normalised.
    bool UpdatePosAndRot(const engine::Vec3& position, const engine::Quat& rotation);

    void OnTriggerExit(engine::GameObject& other) override;

  private:
    // A ball leaving is told by each pair of its and this ball's colliders: heard once a step.
    const engine::GameObject* lastLeaving_ = nullptr;
    long long lastLeavingStep_ = -1;
};

/// The rotation made unit length, or false when it cannot be (zero, NaN, infinite parts).
bool NormalisedRotation(const engine::Quat& rotation, engine::Quat& out);

}  // namespace Pool
