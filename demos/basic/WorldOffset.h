#pragma once
// Keeps an object at a fixed offset from its parent along the world's axes, however the parent
// turns: a cube's label stays above it and a little beyond, clear of the cube on screen from a
// camera behind the ground as from one looking down steeply.
#include "Component.h"
#include "Math.h"
#include "Transform.h"

namespace BasicDemo {

class WorldOffset : public engine::Component {
  public:
    engine::Vec3 offset{0.0f};

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply() {
        if (const engine::Transform* parent = transform().parent())
            transform().SetPosition(parent->position() + offset);
    }
};

}  // namespace BasicDemo
