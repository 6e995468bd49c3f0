#pragma once
// How a body, collider or joint joins its scene's physics when it wakes and leaves it when it
// goes (the world it joined may be gone by then: a survivor of an earlier scene).
#include "GameObject.h"
#include "World.h"
#include "physics/PhysicsWorld3D.h"

namespace engine::detail {

template <class Member>
void JoinScenePhysics(Member& member) {
    member.gameObject().world().services().template Get<PhysicsWorld3D>().Add(member);
}

template <class Member>
void LeaveScenePhysics(Member& member) {
    if (auto* physics = member.gameObject().world().services().template Find<PhysicsWorld3D>())
        physics->Remove(member);
}

}  // namespace engine::detail
