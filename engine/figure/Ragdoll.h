#pragma once
// A loose ragdoll of the humanoid: one rigid body per bone (capsules and boxes, with a human's
// share of the mass each), joined by cone-twist joints and hinges (knees, elbows) with human
// limits, dressed in the figure's look. It is made in a pose and falls loose from it.
//
// The joints take the figure's rest pose (limbs hanging straight) as their zero, so the limits
// are anatomical whatever pose the ragdoll starts in: in its first physics step the bodies
// stand in the rest pose while the joints take hold, and are put back into the pose they were
// made in (brought inside the limits) before anything else sees them.
#include <array>
#include <string>

#include "Component.h"
#include "Hooks.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"
#include "figure/FigureLooks.h"
#include "figure/Pose.h"
#include "figure/Skeleton.h"

namespace engine {

class Figure;
class GameObject;
class Rigidbody;
class World;

class Ragdoll : public Component {
  public:
    /// The hip bone's object; its position is where the ragdoll lies.
    GameObject* hips() const { return boneObject(Bone::Hips); }
    Vec3 hipsPosition() const;
    GameObject* boneObject(Bone bone) const { return bones_[Index(bone)].get(); }
    Rigidbody* body(Bone bone) const;

    /// Dresses the ragdoll in a look (std::out_of_range, changing nothing, for a bad index).
    void ApplyLook(int index) { parts_.ApplyLook(index); }
    int look() const { return parts_.look(); }
    void SetRenderersVisible(bool visible) { parts_.SetVisible(visible); }

    /// Whether the bodies hang loose yet (from the ragdoll's first physics step on).
    bool loose() const { return stage_ == Stage::Loose; }
    /// Whether every body moves slower than `speed` (units and radians a second), or sleeps.
    bool Settled(float speed = 0.05f) const;
    /// How far the joint above `bone` is bent past its limits now, in degrees (0 inside).
    float DegreesPastLimits(Bone bone) const;
    /// Destroys the ragdoll's object and every body with it.
    void DestroyRagdoll();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    friend Ragdoll& BuildRagdoll(GameObject&, const std::array<Vec3, kBoneCount>&,
                                 const std::array<Quat, kBoneCount>&, int, float);
    enum class Stage { Posed, AtRest, Loose };
    struct Place {
        Vec3 position{0.0f};
        Quat rotation = IdentityRotation();
    };
    void PlaceBodies(const std::array<Place, kBoneCount>& places);
    void AfterPhysicsStep();

    std::array<Ref<GameObject>, kBoneCount> bones_;
    std::array<Place, kBoneCount> posed_{};
    std::array<Place, kBoneCount> rest_{};
    LookParts parts_;
    Stage stage_ = Stage::Posed;
    HookToken afterStep_;
};

/// Builds a ragdoll under `root` from each bone's world position and rotation, in look `look`,
/// weighing `mass` kilograms in all; its bodies start still.
Ragdoll& BuildRagdoll(GameObject& root, const std::array<Vec3, kBoneCount>& positions,
                      const std::array<Quat, kBoneCount>& rotations, int look, float mass = 70.0f);
/// A ragdoll in the figure's current pose and look, as a new root object named "Ragdoll".
Ragdoll& SpawnRagdoll(World& world, const Figure& figure, float mass = 70.0f);
/// A ragdoll template in `pose` (relative to the instance's root), for World::Instantiate.
Template RagdollTemplate(std::string name, int look = 0, const Pose& pose = Pose{},
                         float mass = 70.0f);

}  // namespace engine
