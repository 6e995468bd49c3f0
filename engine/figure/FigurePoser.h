#pragma once
// Shows the object's Animator on its Figure: each frame, after every Update, it reads the
// current state on layer 0 and its time, samples the clip of that name and cross-fades into
// it when the state changes. A state without a clip of its name shows Idle.
#include "Component.h"
#include "Ref.h"
#include "figure/CrossFade.h"
#include "figure/Pose.h"
#include "figure/PoseClips.h"

namespace engine {

class Animator;
class Figure;

class FigurePoser : public Component {
  public:
    /// Length of the cross-fade between two states; 0 switches at once.
    float fadeSeconds = 0.12f;

    void LateUpdate() override;

    /// What the figure was last given.
    const Pose& shownPose() const { return fade_.shown(); }
    /// The clip of the current state.
    Clip clip() const { return clip_; }

  private:
    Ref<Figure> figure_;
    Ref<Animator> animator_;
    CrossFade<Pose> fade_;
    Clip clip_ = Clip::Idle;
};

}  // namespace engine
