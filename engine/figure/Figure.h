#pragma once
// The jointed humanoid on a scene object: its bones (a transform hierarchy under the object,
// origin at the feet), its mesh parts and its look. BuildFigure makes one; the poser moves it.
#include <array>
#include <string>

#include "Component.h"
#include "Ref.h"
#include "Template.h"
#include "figure/FigureLooks.h"
#include "figure/Pose.h"
#include "figure/Skeleton.h"

namespace engine {

class GameObject;
class Transform;

class Figure : public Component {
  public:
    /// The bone's transform, or null when it was destroyed.
    Transform* bone(Bone which) const;
    GameObject* boneObject(Bone which) const { return bones_[Index(which)].get(); }

    /// Turns every bone and sets the hips' height.
    void ApplyPose(const Pose& pose);
    /// What the bones show now.
    Pose CurrentPose() const;

    /// Dresses the figure in look `index`; throws std::out_of_range, changing nothing, when no
    /// look has that index.
    void ApplyLook(int index) { parts_.ApplyLook(index); }
    int look() const { return parts_.look(); }
    /// Shows or hides every mesh part of the figure at once.
    void SetRenderersVisible(bool visible) { parts_.SetVisible(visible); }
    bool renderersVisible() const { return parts_.visible(); }

  private:
    friend Figure& BuildFigure(GameObject& root, int look);
    std::array<Ref<GameObject>, kBoneCount> bones_;
    LookParts parts_;
};

/// Builds the bones and mesh parts under `root`, adds the Figure and dresses it in `look`
/// (std::out_of_range for an index without a look, before anything is built).
Figure& BuildFigure(GameObject& root, int look = 0);

/// A figure ready to play: the Figure, an Animator with the humanoid's states and triggers
/// (ConfigureFigureAnimator) and a FigurePoser that shows them.
Figure& BuildHumanoid(GameObject& root, int look = 0);
/// A template of BuildHumanoid, for World::Instantiate.
Template HumanoidTemplate(std::string name, int look = 0);

}  // namespace engine
