#include "physics/Joints.h"

#include "GameObject.h"
#include "World.h"
#include "physics/PhysicsWorld3D.h"

namespace engine {

void Joint::Awake() {
    gameObject().world().services().Get<PhysicsWorld3D>().Add(*this);
}

void Joint::OnDestroy() {
    if (auto* physics = gameObject().world().services().Find<PhysicsWorld3D>())
        physics->Remove(*this);
}

}  // namespace engine
