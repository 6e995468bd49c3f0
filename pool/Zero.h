#pragma once
// Pins an object to its parent's origin every frame.
#include "Component.h"
#include "Transform.h"

namespace Pool {

class Zero : public engine::Component {
  public:
    void Update() override { transform().localPosition = engine::Vec3(0.0f); }
};

}  // namespace Pool
