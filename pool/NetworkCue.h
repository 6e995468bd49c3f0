#pragma once
// The opponent's cue as this device sees it: placed and turned by the opponent's reports. Its
// strike-line marker is what the host's strike pushes along when the opponent shoots.
#include "Component.h"
#include "Math.h"
#include "Ref.h"

namespace engine {
class GameObject;
}

namespace Pool {

class NetworkCue : public engine::Component {
  public:
    engine::Ref<engine::GameObject> startLineTrans;

    /// The caller supplies the height. A position that is not finite is refused (false).
    bool UpdatePosition(const engine::Vec3& position);
    /// Normalised; a rotation without length or with non-finite parts is refused (false).
    bool UpdateRotation(const engine::Quat& rotation);
};

}  // namespace Pool
