#include "brawler/RagDollManager.h"

#include "World.h"
#include "brawler/BrawlerLooks.h"
#include "figure/Figure.h"
#include "figure/Ragdoll.h"
#include "physics/Rigidbody.h"
#include "render/TextMesh.h"

namespace GangFighter {
namespace {

constexpr float kRagdollAngularDrag = 0.8f;
constexpr float kRagdollSleepSpeed = 0.15f;
// Where a standing fighter's name floats, so that seen from the steep game camera the label
// stays clear of the body lying under it.
constexpr float kLabelOverHips = 1.3f;

}  // namespace

void RagDollManager::SetUpCharacter(int _character_index) {
    character_index = LookOrFirst(_character_index);
    if (engine::Ragdoll* body = model.get())
        body->ApplyLook(kLooks[static_cast<std::size_t>(character_index)].figureLook);
}

void RagDollManager::DestroyRagDoll() {
    gameObject().world().Destroy(gameObject());
}

engine::Vec3 RagDollManager::HipsPosition() const {
    const engine::GameObject* bone = hips.get();
    return bone != nullptr ? bone->transform().position() : transform().position();
}

void RagDollManager::LateUpdate() {
    if (engine::GameObject* riding = label.get())
        riding->transform().SetPosition(HipsPosition() + engine::Vec3(0.0f, labelHeight, 0.0f));
}

RagDollManager& SpawnFighterRagdoll(engine::World& world, const engine::Figure& figure) {
    engine::Ragdoll& ragdoll = engine::SpawnRagdoll(world, figure);
    engine::GameObject& root = ragdoll.gameObject();
    // More give than a free ragdoll's, so a knocked-out fighter comes to lie still within its
    // knock-out instead of rolling on.
    for (engine::Bone bone : engine::AllBones()) {
        if (engine::Rigidbody* body = ragdoll.body(bone)) {
            body->angularDrag = kRagdollAngularDrag;
            body->sleepThreshold = kRagdollSleepSpeed;
        }
    }
    world.BeginBuild();
    RagDollManager& manager = root.AddComponent<RagDollManager>();
    manager.model = ragdoll;
    manager.hips = ragdoll.hips();
    manager.labelHeight = kLabelOverHips;
    engine::GameObject& label = world.CreateObject("KOLabel", &root.transform());
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = "KO";
    text.characterSize = 0.5f;
    // A deep orange: pale gold was lost on the sandy floor.
    text.color = engine::Color{1.0f, 0.45f, 0.08f, 1.0f};
    manager.label = label;
    world.EndBuild();
    label.transform().SetPosition(manager.HipsPosition() +
                                  engine::Vec3(0.0f, manager.labelHeight, 0.0f));
    return manager;
}

}  // namespace GangFighter
