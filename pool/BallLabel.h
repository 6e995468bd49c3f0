#pragma once
// Keeps a ball's number spot on top of the ball, upright, however the ball rolls.
#include "Component.h"
#include "Transform.h"
#include "pool/TableGeometry.h"

namespace Pool {

class BallLabel : public engine::Component {
  public:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply() {
        if (const engine::Transform* ball = transform().parent()) {
            transform().SetPosition(ball->position() +
                                    engine::Vec3(0.0f, Table::kBallRadius + 0.01f, 0.0f));
            transform().SetRotation(engine::IdentityRotation());
        }
    }
};

}  // namespace Pool
