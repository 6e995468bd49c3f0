#pragma once
// The humanoid's bones and their rest layout: a transform hierarchy under the figure's root,
// origin at the feet, facing +z with +x on its right. At rest every bone's local rotation is
// the identity, the limbs hang straight down and the hips stand at kRestHipsHeight; poses are
// rotations away from that rest.
#include <array>
#include <cstddef>
#include <string_view>

#include "Math.h"
#include "render/MeshData.h"

namespace engine {

enum class Bone {
    Hips,
    Spine,
    Chest,
    Head,  // neck and head, turning at the base of the neck
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
};
inline constexpr std::size_t kBoneCount = 16;
inline constexpr float kRestHipsHeight = 1.0f;

/// Every bone, parents before their children.
const std::array<Bone, kBoneCount>& AllBones();
constexpr std::size_t Index(Bone bone) {
    return static_cast<std::size_t>(bone);
}
std::string_view BoneName(Bone bone);

/// Which of the look's colours a mesh part wears.
enum class PartRole { Skin, Shirt, Trousers, Shoes, Accent, Eyes };

/// One drawn piece: a built-in shape at `centre` (local to its bone), sized by `scale`.
struct PartShape {
    MeshShape shape = MeshShape::Box;
    Vec3 centre{0.0f};
    Vec3 scale{1.0f};
    PartRole role = PartRole::Skin;
};

/// How a bone moves against its parent in a ragdoll.
enum class JointKind {
    Root,       // the hips: no parent body
    Hinge,      // knee, elbow: one axis, within [lowerLimit, upperLimit]
    ConeTwist,  // hip, shoulder, spine, neck, wrist, ankle: a swing cone and a little twist
};

struct JointLimits {
    JointKind kind = JointKind::Root;
    /// Hinge: about the bone's local x axis, degrees from rest (positive by the right-hand rule).
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    /// Cone: degrees either way about local x (forward/back) and z (sideways), twist about y.
    float swingX = 0.0f;
    float swingZ = 0.0f;
    float twist = 0.0f;
};

/// The physical body a bone gets in a ragdoll: a capsule or a box. Small parts (hands, feet)
/// are capsules: the physics rounds a box's edges by a few centimetres.
struct BodyShape {
    bool capsule = true;
    Vec3 centre{0.0f};
    float radius = 0.1f;      // capsule
    float length = 0.3f;      // capsule, caps included
    int axis = 1;             // capsule: the local axis it lies along (0 x, 1 y, 2 z)
    Vec3 size{0.2f};          // box
    float massShare = 0.05f;  // of the whole figure's mass
};

struct BoneLayout {
    Bone bone;
    Bone parent;  // the hips name themselves: their parent is the figure's root
    Vec3 joint;   // where the bone turns, in its parent's space at rest
    PartShape part;
    BodyShape body;
    JointLimits limits;
};

const BoneLayout& Layout(Bone bone);
/// A bone's parent; the hips have none (false).
bool HasParentBone(Bone bone);

}  // namespace engine
