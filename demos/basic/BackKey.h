#pragma once
// Leaves the demo on the back key ("escape"), once more than a second has passed since the
// key last acted, as every screen of the collection does.
#include "Component.h"

namespace BasicDemo {

class BackKey : public engine::Component {
  public:
    /// Seconds since the back key last acted.
    float delay = 0.0f;

    void Update() override;
};

}  // namespace BasicDemo
