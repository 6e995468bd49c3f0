#pragma once
// Shows the object's Animator on its Figure2D, as FigurePoser does for the humanoid: the clip
// named as the current state on layer 0, cross-faded when the state changes.
#include "Component.h"
#include "Ref.h"
#include "figure/CrossFade.h"
#include "figure/Figure2D.h"
#include "figure/Figure2DClips.h"

namespace engine {

class Animator;

class Figure2DPoser : public Component {
  public:
    float fadeSeconds = 0.1f;

    void LateUpdate() override;
    const Pose2D& shownPose() const { return fade_.shown(); }
    Clip2D clip() const { return clip_; }

  private:
    Ref<Figure2D> figure_;
    Ref<Animator> animator_;
    CrossFade<Pose2D> fade_;
    Clip2D clip_ = Clip2D::Idle;
};

}  // namespace engine
