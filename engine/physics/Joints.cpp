/*
 * Registers a joint with its scene's physics on waking and withdraws it on destruction.
 */
#include "physics/Joints.h"

#include "GameObject.h"
#include "physics/Membership.h"

namespace engine {

void Joint::Awake() {
    detail::JoinScenePhysics(*this);
}

void Joint::OnDestroy() {
    detail::LeaveScenePhysics(*this);
}

}  // namespace engine
