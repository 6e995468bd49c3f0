#include "figure/FigurePoser.h"

#include "GameObject.h"
#include "Time.h"
#include "anim/Animator.h"
#include "figure/Figure.h"

namespace engine {

void FigurePoser::LateUpdate() {
    // Looked up as needed: the figure or the animator may be added after the poser.
    if (!figure_) figure_ = GetComponent<Figure>();
    if (!animator_) animator_ = GetComponent<Animator>();
    if (!figure_ || !animator_) return;
    const std::string& state = animator_->GetCurrentStateName(0);
    clip_ = ClipForState(state).value_or(Clip::Idle);
    const ClipInfo& info = InfoOf(clip_);
    const float phase = animator_->normalizedTime();
    fade_.fadeSeconds = fadeSeconds;
    figure_->ApplyPose(
        fade_.Step(state, phase, info.loops, Time::deltaTime(), SampleClip(clip_, phase)));
}

}  // namespace engine
