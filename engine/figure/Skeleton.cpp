/*
 * Holds the fixed measurements of a humanoid as one table, a row per bone, and answers lookups in
 * it. MakeLayouts fills the table from the torso rows written out there and from Arm and Leg, each
 * called once per side, while small helpers build the mesh, body and joint values of a row. The
 * table is built on the first lookup and is constant from then on. Rows and names are found by the
 * bone's enum value, so a change to the enum has to be carried through the tables here.
 */
#include "figure/Skeleton.h"

#include <cassert>

namespace engine {
namespace {

// Sizes in metres for a figure about 1.85 tall. Left is -x.
constexpr float kShoulderX = 0.27f;
constexpr float kHipX = 0.1f;

PartShape Part(MeshShape shape, Vec3 centre, Vec3 scale, PartRole role) {
    return {shape, centre, scale, role};
}

// `length` counts both caps, so it has to be at least twice the radius: the head's 0.26 with
// radius 0.11 leaves a straight part of 0.04. The default axis is y, along the hanging limbs; the
// feet pass 2 to lie along z.
BodyShape Capsule(Vec3 centre, float radius, float length, float massShare, int axis = 1) {
    BodyShape body;
    body.capsule = true;
    body.centre = centre;
    body.radius = radius;
    body.length = length;
    body.axis = axis;
    body.massShare = massShare;
    return body;
}

// A default BodyShape is a capsule, so the flag has to be cleared here. Radius, length and axis
// keep their defaults, which a box does not use.
BodyShape Box(Vec3 centre, Vec3 size, float massShare) {
    BodyShape body;
    body.capsule = false;
    body.centre = centre;
    body.size = size;
    body.massShare = massShare;
    return body;
}

// By the right-hand rule about x, a limb hanging along -y swings back for a positive angle and
// forward for a negative one. Hence the elbow's -145 to 0 and the knee's 0 to 150.
JointLimits Hinge(float lower, float upper) {
    JointLimits limits;
    limits.kind = JointKind::Hinge;
    limits.lowerLimit = lower;
    limits.upperLimit = upper;
    return limits;
}

// Each angle holds both ways from rest: a swingX of 100 allows 100 degrees forward and 100 back.
JointLimits Cone(float swingX, float swingZ, float twist) {
    JointLimits limits;
    limits.kind = JointKind::ConeTwist;
    limits.swingX = swingX;
    limits.swingZ = swingZ;
    limits.twist = twist;
    return limits;
}

// One side's arm or leg; `side` is -1 for the left, +1 for the right. The limbs' bodies stop
// short of the elbows and knees, so that a folded limb does not press its two halves against
// each other while the joint holds them.
std::array<BoneLayout, 3> Arm(float side) {
    // Of the joint offsets only the shoulder's x takes the side's sign; elbow and wrist lie
    // straight below with x = 0. The upper arm's capsule ends at -0.24, 0.05 above the elbow at
    // -0.29, and the forearm's begins 0.05 below it.
    const bool left = side < 0.0f;
    return {{
        {left ? Bone::UpperArmL : Bone::UpperArmR,
         Bone::Chest,
         {side * kShoulderX, 0.25f, 0.0f},
         Part(MeshShape::Capsule, {0, -0.145f, 0}, {0.12f, 0.16f, 0.12f}, PartRole::Shirt),
         Capsule({0, -0.12f, 0}, 0.055f, 0.24f, 0.035f),
         Cone(100, 95, 40)},
        // The elbow bends the forearm forwards: a turn about -x.
        {left ? Bone::LowerArmL : Bone::LowerArmR,
         left ? Bone::UpperArmL : Bone::UpperArmR,
         {0, -0.29f, 0},
         Part(MeshShape::Capsule, {0, -0.13f, 0}, {0.1f, 0.145f, 0.1f}, PartRole::Skin),
         Capsule({0, -0.155f, 0}, 0.045f, 0.21f, 0.03f),
         Hinge(-145, 0)},
        {left ? Bone::HandL : Bone::HandR,
         left ? Bone::LowerArmL : Bone::LowerArmR,
         {0, -0.26f, 0},
         Part(MeshShape::Sphere, {0, -0.05f, 0}, {0.09f, 0.11f, 0.07f}, PartRole::Skin),
         Capsule({0, -0.05f, 0}, 0.04f, 0.12f, 0.02f),
         Hinge(-70, 70)},
    }};
}

std::array<BoneLayout, 3> Leg(float side) {
    // From the hips at 1.0 the joints go down 0.05, 0.45 and 0.44, which puts the ankle at 0.06.
    // The shoe is centred 0.025 lower and is 0.07 high, so its sole rests at 0; changing one
    // length means adjusting another. The foot points along +z, so its hinge tips the toes up by
    // 30 and down by 45.
    const bool left = side < 0.0f;
    return {{
        {left ? Bone::UpperLegL : Bone::UpperLegR,
         Bone::Hips,
         {side * kHipX, -0.05f, 0.0f},
         Part(MeshShape::Capsule, {0, -0.225f, 0}, {0.17f, 0.245f, 0.17f}, PartRole::Trousers),
         Capsule({0, -0.19f, 0}, 0.075f, 0.36f, 0.11f),
         Cone(75, 40, 25)},
        // The knee bends the shin backwards: a turn about +x.
        {left ? Bone::LowerLegL : Bone::LowerLegR,
         left ? Bone::UpperLegL : Bone::UpperLegR,
         {0, -0.45f, 0},
         Part(MeshShape::Capsule, {0, -0.22f, 0}, {0.13f, 0.235f, 0.13f}, PartRole::Trousers),
         Capsule({0, -0.26f, 0}, 0.06f, 0.34f, 0.07f),
         Hinge(0, 150)},
        {left ? Bone::FootL : Bone::FootR,
         left ? Bone::LowerLegL : Bone::LowerLegR,
         {0, -0.44f, 0},
         Part(MeshShape::Box, {0, -0.025f, 0.05f}, {0.11f, 0.07f, 0.25f}, PartRole::Shoes),
         Capsule({0, -0.02f, 0.05f}, 0.05f, 0.26f, 0.055f, 2),
         Hinge(-30, 45)},
    }};
}

std::array<BoneLayout, kBoneCount> MakeLayouts() {
    std::array<BoneLayout, kBoneCount> table{};
    // Each row goes to the slot of the bone it names, so the order of the calls below is free and
    // a second row for a bone would replace the first.
    const auto put = [&](const BoneLayout& layout) { table[Index(layout.bone)] = layout; };
    // The hips have no parent body: they name themselves, and the default JointLimits has kind
    // Root.
    put({Bone::Hips,
         Bone::Hips,
         {0, kRestHipsHeight, 0},
         Part(MeshShape::Box, {0, 0, 0}, {0.34f, 0.2f, 0.22f}, PartRole::Trousers),
         Box({0, 0, 0}, {0.32f, 0.19f, 0.2f}, 0.12f),
         JointLimits{}});
    put({Bone::Spine,
         Bone::Hips,
         {0, 0.1f, 0},
         Part(MeshShape::Box, {0, 0.1f, 0}, {0.3f, 0.2f, 0.19f}, PartRole::Shirt),
         Box({0, 0.1f, 0}, {0.26f, 0.18f, 0.18f}, 0.08f),
         Cone(30, 25, 25)});
    put({Bone::Chest,
         Bone::Spine,
         {0, 0.2f, 0},
         Part(MeshShape::Box, {0, 0.14f, 0}, {0.42f, 0.3f, 0.23f}, PartRole::Shirt),
         Box({0, 0.14f, 0}, {0.36f, 0.28f, 0.22f}, 0.14f),
         Cone(30, 25, 25)});
    put({Bone::Head,
         Bone::Chest,
         {0, 0.28f, 0},
         Part(MeshShape::Sphere, {0, 0.16f, 0}, {0.24f, 0.27f, 0.25f}, PartRole::Skin),
         Capsule({0, 0.15f, 0}, 0.11f, 0.26f, 0.06f),
         Cone(40, 35, 50)});
    for (const float side : {-1.0f, 1.0f}) {
        for (const BoneLayout& layout : Arm(side)) put(layout);
        for (const BoneLayout& layout : Leg(side)) put(layout);
    }
    return table;
}

// Built once, on first use, which also makes it usable from other static initialisers.
const std::array<BoneLayout, kBoneCount>& Layouts() {
    static const std::array<BoneLayout, kBoneCount> table = MakeLayouts();
    return table;
}

}  // namespace

const std::array<Bone, kBoneCount>& AllBones() {
    // The same order as the enum, with each parent ahead of its children, so one forward pass can
    // build on a parent's result.
    static const std::array<Bone, kBoneCount> bones = {
        Bone::Hips,      Bone::Spine,     Bone::Chest,     Bone::Head,
        Bone::UpperArmL, Bone::LowerArmL, Bone::HandL,     Bone::UpperArmR,
        Bone::LowerArmR, Bone::HandR,     Bone::UpperLegL, Bone::LowerLegL,
        Bone::FootL,     Bone::UpperLegR, Bone::LowerLegR, Bone::FootR,
    };
    return bones;
}

std::string_view BoneName(Bone bone) {
    // Indexed by enum value, so the names have to stay in the enum's order.
    static constexpr std::array<std::string_view, kBoneCount> names = {
        "Hips",  "Spine",     "Chest",     "Head",  "UpperArmL", "LowerArmL",
        "HandL", "UpperArmR", "LowerArmR", "HandR", "UpperLegL", "LowerLegL",
        "FootL", "UpperLegR", "LowerLegR", "FootR",
    };
    return names[Index(bone)];
}

const BoneLayout& Layout(Bone bone) {
    const BoneLayout& layout = Layouts()[Index(bone)];
    // A slot left unfilled would hold a zeroed row naming the hips, which this catches for the
    // other bones in debug builds.
    assert(layout.bone == bone && "every bone has its row in the layout table");
    return layout;
}

bool HasParentBone(Bone bone) {
    return bone != Bone::Hips;
}

}  // namespace engine
