#pragma once
// Keeps a figure's animator in one state, as a showcase needs: a one-shot state returns to Idle
// once played, so whenever the animator has left the state its trigger is set again, the way a
// game sets it.
#include <string>

#include "Component.h"
#include "Ref.h"

namespace engine {
class Animator;
}

namespace lanarcade {

class ClipLoop : public engine::Component {
  public:
    std::string state;
    std::string trigger;  // the animator's trigger that enters `state`

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace lanarcade
