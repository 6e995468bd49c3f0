/*
 * Builds a figure as a tree of bone objects under a root and copies poses to and from it.
 * BuildFigure fills bones_, which ApplyPose and CurrentPose read through bone(), skipping bones
 * that have no object. BuildHumanoid adds an animator and a poser on top.
 */
#include "figure/Figure.h"

#include <string>

#include "GameObject.h"
#include "World.h"
#include "anim/Animator.h"
#include "figure/FigureAnimator.h"
#include "figure/FigurePoser.h"

namespace engine {

Transform* Figure::bone(Bone which) const {
    GameObject* object = bones_[Index(which)].get();
    return object ? &object->transform() : nullptr;
}

void Figure::ApplyPose(const Pose& pose) {
    for (Bone b : AllBones()) {
        Transform* t = bone(b);
        if (!t) continue;
        t->localRotation = pose[b];
        // Only the hips' height is posed as a position; other joint offsets stay untouched.
        if (b == Bone::Hips) t->localPosition.y = pose.hipsHeight;
    }
}

Pose Figure::CurrentPose() const {
    // Bones without an object keep the default Pose's values.
    Pose pose;
    for (Bone b : AllBones()) {
        if (const Transform* t = bone(b)) pose[b] = t->localRotation;
    }
    if (const Transform* hips = bone(Bone::Hips)) pose.hipsHeight = hips->localPosition.y;
    return pose;
}

Figure& BuildFigure(GameObject& root, int look) {
    FigureLookAt(look);  // a bad index fails before anything is built
    World& world = root.world();
    world.BeginBuild();  // Awake of the parts waits until the whole figure stands
    Figure& figure = root.AddComponent<Figure>();
    for (Bone b : AllBones()) {
        const BoneLayout& layout = Layout(b);
        // A parent must precede its children in AllBones(), since its object is dereferenced here.
        Transform& parent = HasParentBone(b) ? *figure.bone(layout.parent) : root.transform();
        GameObject& object = world.CreateObject(std::string(BoneName(b)), &parent);
        object.transform().localPosition = layout.joint;
        figure.bones_[Index(b)] = object;
        AddBoneParts(object, b, figure.parts_);
    }
    figure.ApplyLook(look);
    world.EndBuild();
    return figure;
}

Figure& BuildHumanoid(GameObject& root, int look) {
    Figure& figure = BuildFigure(root, look);
    // Holds back Awake until the animator is configured and the poser added.
    root.world().BeginBuild();
    ConfigureFigureAnimator(root.AddComponent<Animator>());
    root.AddComponent<FigurePoser>();
    root.world().EndBuild();
    return figure;
}

Template HumanoidTemplate(std::string name, int look) {
    // A bad look fails when the template's function runs, not here.
    return {std::move(name), [look](GameObject& root) { BuildHumanoid(root, look); }};
}

}  // namespace engine
