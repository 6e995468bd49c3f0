/*
 * Looks up the animator once in Start, then on each Update sets the trigger unless the state is
 * already active or the trigger is still waiting to be used.
 */
#include "testscenes/ClipLoop.h"

#include "GameObject.h"
#include "anim/Animator.h"

namespace lanarcade {

void ClipLoop::Start() {
    animator_ = GetComponent<engine::Animator>();
}

void ClipLoop::Update() {
    engine::Animator* animator = animator_.get();
    if (!animator || animator->IsInState(state) || animator->IsTriggerSet(trigger)) return;
    animator->SetTrigger(trigger);
}

}  // namespace lanarcade
