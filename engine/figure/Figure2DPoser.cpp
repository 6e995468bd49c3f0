/*
 * Each late update reads the Animator's state and phase, samples the clip of that name, or Idle
 * when none matches, and puts the cross-faded result on the Figure2D.
 */
#include "figure/Figure2DPoser.h"

#include "GameObject.h"
#include "Time.h"
#include "anim/Animator.h"

namespace engine {

void Figure2DPoser::LateUpdate() {
    // Retried until found, so the components may be added in any order.
    if (!figure_) figure_ = GetComponent<Figure2D>();
    if (!animator_) animator_ = GetComponent<Animator>();
    if (!figure_ || !animator_) return;
    const std::string& state = animator_->GetCurrentStateName(0);
    clip_ = Clip2DForState(state).value_or(Clip2D::Idle);
    const float phase = animator_->normalizedTime();
    fade_.fadeSeconds = fadeSeconds;
    figure_->ApplyPose(fade_.Step(state, phase, InfoOf(clip_).loops, Time::deltaTime(),
                                  SampleClip2D(clip_, phase)));
}

}  // namespace engine
