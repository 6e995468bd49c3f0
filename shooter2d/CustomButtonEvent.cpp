#include "shooter2d/CustomButtonEvent.h"

#include "GameObject.h"

namespace Shooter2D {

void CustomButtonEvent::Pressed() {
    if (keyTarget) keyTarget(gameObject().name, true);
}

void CustomButtonEvent::Released() {
    if (keyTarget) keyTarget(gameObject().name, false);
}

}  // namespace Shooter2D
