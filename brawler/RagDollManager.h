#pragma once
// The loose body a knocked-out fighter leaves for a few seconds: the engine's ragdoll in the
// fighter's pose and look, its hip bone (where it lies) and the "KO" label that rides it.
#include "Component.h"
#include "GameObject.h"
#include "Math.h"
#include "Ref.h"

namespace engine {
class Figure;
class Ragdoll;
class World;
}  // namespace engine

namespace GangFighter {

class RagDollManager : public engine::Component {
  public:
    /// The hip bone; its position is where the ragdoll lies.
    engine::Ref<engine::GameObject> hips;
    engine::Ref<engine::GameObject> cameraToTarget;
    int character_index = 0;
    /// The body that takes the look.
    engine::Ref<engine::Ragdoll> model;
    /// The label over the hips, kept upright above them.
    engine::Ref<engine::GameObject> label;
    /// How high over the hips the label floats.
    float labelHeight = 0.75f;

    /// Dresses the ragdoll in a look; an unknown index dresses it in the first.
    void SetUpCharacter(int _character_index);
    void DestroyRagDoll();
    engine::Vec3 HipsPosition() const;

    void LateUpdate() override;
};

/// A ragdoll in the fighter figure's current pose and look, with its RagDollManager and the
/// "KO" label, as a new root object named "Ragdoll".
RagDollManager& SpawnFighterRagdoll(engine::World& world, const engine::Figure& figure);

}  // namespace GangFighter
