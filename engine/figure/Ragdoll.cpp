#include "figure/Ragdoll.h"

#include <string>

#include "GameObject.h"
#include "World.h"
#include "figure/Figure.h"
#include "figure/JointLimits.h"
#include "physics/Colliders.h"
#include "physics/Joints.h"
#include "physics/PhysicsWorld3D.h"
#include "physics/Rigidbody.h"

namespace engine {
namespace {

// Bones that point up from their joint twist about +y; the limbs hang and twist about -y.
Vec3 AlongBone(Bone bone) {
    switch (bone) {
        case Bone::Spine:
        case Bone::Chest:
        case Bone::Head:
            return kUp;
        default:
            return -kUp;
    }
}

// The shares of the table, summed, so that the bodies weigh the whole mass asked for.
float TotalShare() {
    float total = 0.0f;
    for (Bone b : AllBones()) total += Layout(b).body.massShare;
    return total;
}

void AddBody(GameObject& object, Bone bone, float totalMass) {
    const BodyShape& shape = Layout(bone).body;
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.mass = shape.massShare / TotalShare() * totalMass;
    // Damped spin and an early sleep let the heap come to rest instead of trembling on the
    // floor, as limp bodies do.
    body.drag = 0.05f;
    body.angularDrag = 2.0f;
    body.sleepThreshold = 1.5f;
    body.isKinematic = true;  // until the joints have taken hold
    if (shape.capsule) {
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.center = shape.centre;
        capsule.radius = shape.radius;
        capsule.height = shape.length;
        capsule.direction = shape.axis;
    } else {
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.center = shape.centre;
        box.size = shape.size;
    }
}

void AddJoint(GameObject& object, Bone bone, Rigidbody& parentBody) {
    const JointLimits& limits = Layout(bone).limits;
    if (limits.kind == JointKind::Hinge) {
        HingeJoint& hinge = object.AddComponent<HingeJoint>();
        hinge.axis = kRight;
        hinge.useLimits = true;
        hinge.lowerLimit = limits.lowerLimit;
        hinge.upperLimit = limits.upperLimit;
        hinge.connectedBody = parentBody;
        return;
    }
    ConeTwistJoint& cone = object.AddComponent<ConeTwistJoint>();
    cone.twistAxis = AlongBone(bone);
    cone.swingAxis = kRight;
    cone.swingLimit1 = limits.swingX;
    cone.swingLimit2 = limits.swingZ;
    cone.twistLimit = limits.twist;
    cone.connectedBody = parentBody;
}

}  // namespace

Vec3 Ragdoll::hipsPosition() const {
    const GameObject* h = hips();
    return h ? h->transform().position() : Vec3(0.0f);
}

Rigidbody* Ragdoll::body(Bone bone) const {
    GameObject* object = boneObject(bone);
    return object ? object->GetComponent<Rigidbody>() : nullptr;
}

float Ragdoll::DegreesPastLimits(Bone bone) const {
    if (!HasParentBone(bone)) return 0.0f;
    const GameObject* own = boneObject(bone);
    const GameObject* parent = boneObject(Layout(bone).parent);
    if (!own || !parent) return 0.0f;
    return engine::DegreesPastLimits(
        glm::inverse(parent->transform().rotation()) * own->transform().rotation(),
        Layout(bone).limits);
}

bool Ragdoll::Settled(float speed) const {
    if (!loose()) return false;
    for (Bone b : AllBones()) {
        const Rigidbody* r = body(b);
        if (!r || r->IsSleeping()) continue;
        if (glm::length(r->velocity()) > speed || glm::length(r->angularVelocity()) > speed)
            return false;
    }
    return true;
}

void Ragdoll::DestroyRagdoll() {
    gameObject().world().Destroy(gameObject());
}

void Ragdoll::Awake() {
    World& world = gameObject().world();
    // The physics' own step hook must come first: ours runs right after its step.
    world.services().Get<PhysicsWorld3D>();
    afterStep_ = world.AddFixedStepHook([this](float) { AfterPhysicsStep(); });
}

void Ragdoll::OnDestroy() {
    afterStep_.Remove();
}

void Ragdoll::PlaceBodies(const std::array<Place, kBoneCount>& places) {
    for (Bone b : AllBones()) {
        GameObject* object = boneObject(b);
        if (!object) continue;
        object->transform().SetPosition(places[Index(b)].position);
        object->transform().SetRotation(places[Index(b)].rotation);
    }
}

void Ragdoll::FixedUpdate() {
    // The joints take hold in the coming step, wherever the bodies stand: at rest.
    if (stage_ != Stage::Posed) return;
    PlaceBodies(rest_);
    stage_ = Stage::AtRest;
}

void Ragdoll::AfterPhysicsStep() {
    if (stage_ != Stage::AtRest || !IsActiveAndEnabled()) return;
    // Back into the pose before anything draws or reads it, and loose from the next step on.
    PlaceBodies(posed_);
    for (Bone b : AllBones()) {
        if (Rigidbody* r = body(b)) {
            r->isKinematic = false;
            r->useGravity = true;
            r->SetVelocity(Vec3(0.0f));
            r->SetAngularVelocity(Vec3(0.0f));
        }
    }
    stage_ = Stage::Loose;
    afterStep_.Remove();
}

Ragdoll& BuildRagdoll(GameObject& root, const std::array<Vec3, kBoneCount>& positions,
                      const std::array<Quat, kBoneCount>& rotations, int look, float mass) {
    FigureLookAt(look);  // a bad index fails before anything is built
    World& world = root.world();
    world.BeginBuild();
    std::array<Ref<GameObject>, kBoneCount> bones;
    std::array<Ragdoll::Place, kBoneCount> posed{};
    std::array<Ragdoll::Place, kBoneCount> rest{};
    LookParts parts;
    for (Bone b : AllBones()) {
        const BoneLayout& layout = Layout(b);
        posed[Index(b)] = {positions[Index(b)], glm::normalize(rotations[Index(b)])};
        if (HasParentBone(b)) {
            // A pose past a joint's limits starts at the limit: the physics would snap it there.
            const std::size_t p = Index(layout.parent);
            const Quat turn = glm::inverse(glm::normalize(rotations[p])) * posed[Index(b)].rotation;
            posed[Index(b)] = {
                posed[p].position + posed[p].rotation * layout.joint,
                glm::normalize(posed[p].rotation * ClampIntoLimits(turn, layout.limits))};
            // The rest pose hangs from the posed hips: every bone turned as its parent is.
            const Ragdoll::Place& parentAtRest = rest[p];
            rest[Index(b)] = {parentAtRest.position + parentAtRest.rotation * layout.joint,
                              parentAtRest.rotation};
        } else {
            rest[Index(b)] = posed[Index(b)];
        }
        // The bodies are the ragdoll's children side by side: each moves on its own.
        GameObject& object = world.CreateObject(std::string(BoneName(b)), &root.transform());
        object.transform().SetPosition(posed[Index(b)].position);
        object.transform().SetRotation(posed[Index(b)].rotation);
        AddBody(object, b, mass);
        if (HasParentBone(b))
            AddJoint(object, b, *bones[Index(layout.parent)]->GetComponent<Rigidbody>());
        AddBoneParts(object, b, parts);
        bones[Index(b)] = object;
    }
    // Added last, so that its Awake finds the physics made by the bodies' own.
    Ragdoll& ragdoll = root.AddComponent<Ragdoll>();
    ragdoll.bones_ = bones;
    ragdoll.posed_ = posed;
    ragdoll.rest_ = rest;
    ragdoll.parts_ = std::move(parts);
    ragdoll.parts_.ApplyLook(look);
    world.EndBuild();
    return ragdoll;
}

Ragdoll& SpawnRagdoll(World& world, const Figure& figure, float mass) {
    std::array<Vec3, kBoneCount> positions{};
    std::array<Quat, kBoneCount> rotations{};
    for (Bone b : AllBones()) {
        const Transform* t = figure.bone(b);
        positions[Index(b)] = t ? t->position() : figure.transform().position();
        rotations[Index(b)] = t ? t->rotation() : figure.transform().rotation();
    }
    GameObject& root = world.CreateObject("Ragdoll");
    return BuildRagdoll(root, positions, rotations, figure.look(), mass);
}

Template RagdollTemplate(std::string name, int look, const Pose& pose, float mass) {
    return {std::move(name), [look, pose, mass](GameObject& root) {
                // The pose's bones placed under the root as a figure's would stand.
                std::array<Vec3, kBoneCount> positions{};
                std::array<Quat, kBoneCount> rotations{};
                for (Bone b : AllBones()) {
                    const BoneLayout& layout = Layout(b);
                    const bool hips = !HasParentBone(b);
                    const Vec3 local = hips ? Vec3(0.0f, pose.hipsHeight, 0.0f) : layout.joint;
                    const std::size_t p = Index(layout.parent);
                    const Vec3 from = hips ? root.transform().position() : positions[p];
                    const Quat turn = hips ? root.transform().rotation() : rotations[p];
                    positions[Index(b)] = from + turn * local;
                    rotations[Index(b)] = turn * pose[b];
                }
                BuildRagdoll(root, positions, rotations, look, mass);
            }};
}

}  // namespace engine
