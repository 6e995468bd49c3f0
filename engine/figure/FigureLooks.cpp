/*
 * Puts a look's colours and headgear onto the figure's meshes. AddBoneParts creates the mesh
 * objects for a bone and registers each with LookParts, along with its colour role and, for
 * headgear, the piece it belongs to. The headgear of all looks is built up front, so a change of
 * look only recolours and enables or disables renderers. Look and visibility are stored
 * separately, and Dress combines them whenever a part is added or either one changes.
 */
#include "figure/FigureLooks.h"

#include <array>
#include <stdexcept>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "render/MeshRenderer.h"

namespace engine {
namespace {

// A look's position here is its index, so inserting one ahead of others renumbers those after it.
const std::array<FigureLook, 4>& Looks() {
    static const std::array<FigureLook, 4> looks = {{
        {"Knight", Color::Rgb(236, 200, 170), Color::Rgb(52, 70, 120), Color::Rgb(48, 50, 58),
         Color::Rgb(96, 64, 40), Color::Rgb(190, 196, 206), HeadPiece::Helmet},
        {"Rogue", Color::Rgb(198, 150, 110), Color::Rgb(46, 96, 62), Color::Rgb(92, 70, 50),
         Color::Rgb(30, 30, 32), Color::Rgb(34, 70, 44), HeadPiece::Hood},
        {"Warrior", Color::Rgb(140, 96, 66), Color::Rgb(178, 40, 40), Color::Rgb(36, 48, 96),
         Color::Rgb(230, 230, 226), Color::Rgb(236, 188, 40), HeadPiece::Crest},
        {"Street", Color::Rgb(244, 214, 190), Color::Rgb(240, 140, 40), Color::Rgb(60, 90, 140),
         Color::Rgb(120, 120, 128), Color::Rgb(40, 30, 26), HeadPiece::Hair},
    }};
    return looks;
}

constexpr Color kEyeColor{0.08f, 0.08f, 0.1f, 1.0f};

// An empty piece marks a part worn with every look, such as the belt; a set one ties the part to
// looks with that headgear.
struct ExtraPart {
    Bone bone;
    const char* name;
    PartShape shape;
    std::optional<HeadPiece> piece;
};

// Everything drawn beside the one shape per bone.
const std::array<ExtraPart, 12>& ExtraParts() {
    using enum MeshShape;
    static const std::array<ExtraPart, 12> extras = {{
        {Bone::Head, "Neck", {Cylinder, {0, 0.03f, 0}, {0.1f, 0.05f, 0.1f}, PartRole::Skin}, {}},
        {Bone::Head,
         "EyeL",
         {Sphere, {-0.05f, 0.17f, 0.112f}, {0.035f, 0.04f, 0.02f}, PartRole::Eyes},
         {}},
        {Bone::Head,
         "EyeR",
         {Sphere, {0.05f, 0.17f, 0.112f}, {0.035f, 0.04f, 0.02f}, PartRole::Eyes},
         {}},
        {Bone::Hips, "Belt", {Box, {0, 0.075f, 0}, {0.35f, 0.05f, 0.23f}, PartRole::Accent}, {}},
        {Bone::Head,
         "Helmet",
         {Sphere, {0, 0.2f, 0}, {0.28f, 0.22f, 0.29f}, PartRole::Accent},
         HeadPiece::Helmet},
        {Bone::Head,
         "NoseGuard",
         {Box, {0, 0.16f, 0.13f}, {0.03f, 0.1f, 0.03f}, PartRole::Accent},
         HeadPiece::Helmet},
        {Bone::Head,
         "Hood",
         {Sphere, {0, 0.18f, -0.035f}, {0.3f, 0.31f, 0.29f}, PartRole::Accent},
         HeadPiece::Hood},
        {Bone::Head,
         "HoodDrape",
         {Box, {0, 0.04f, -0.1f}, {0.26f, 0.12f, 0.06f}, PartRole::Accent},
         HeadPiece::Hood},
        {Bone::Head,
         "Crest",
         {Box, {0, 0.31f, -0.01f}, {0.04f, 0.09f, 0.26f}, PartRole::Accent},
         HeadPiece::Crest},
        {Bone::Head,
         "CrestBand",
         {Box, {0, 0.2f, 0}, {0.255f, 0.04f, 0.265f}, PartRole::Accent},
         HeadPiece::Crest},
        {Bone::Head,
         "Hair",
         {Sphere, {0, 0.22f, -0.02f}, {0.255f, 0.17f, 0.26f}, PartRole::Accent},
         HeadPiece::Hair},
        {Bone::Chest, "Collar", {Box, {0, 0.28f, 0}, {0.2f, 0.03f, 0.15f}, PartRole::Accent}, {}},
    }};
    return extras;
}

// The shape's offset and scale go on a child object, because scaling the bone itself would also
// stretch whatever hangs from it.
MeshRenderer& AddShape(GameObject& boneObject, std::string name, const PartShape& shape) {
    GameObject& part = boneObject.world().CreateObject(std::move(name), &boneObject.transform());
    part.transform().localPosition = shape.centre;
    part.transform().localScale = shape.scale;
    return part.AddComponent<MeshRenderer>(shape.shape);
}

}  // namespace

// Eyes have one fixed colour shared by all looks. A role outside the enum falls through to the
// skin colour.
Color FigureLook::ColorOf(PartRole role) const {
    switch (role) {
        case PartRole::Skin:
            return skin;
        case PartRole::Shirt:
            return shirt;
        case PartRole::Trousers:
            return trousers;
        case PartRole::Shoes:
            return shoes;
        case PartRole::Accent:
            return accent;
        case PartRole::Eyes:
            return kEyeColor;
    }
    return skin;
}

int FigureLookCount() {
    return static_cast<int>(Looks().size());
}

// The reference points into a static table, so it stays valid after the call. ApplyLook also uses
// this function purely for its range check.
const FigureLook& FigureLookAt(int index) {
    if (index < 0 || index >= FigureLookCount()) {
        throw std::out_of_range("no figure look " + std::to_string(index) + " (there are " +
                                std::to_string(FigureLookCount()) + ")");
    }
    return Looks()[static_cast<std::size_t>(index)];
}

// Dressing the new part at once means that one added after a look was chosen, or while the figure
// is hidden, matches the rest without a Refresh.
void LookParts::Add(MeshRenderer& renderer, PartRole role, std::optional<HeadPiece> piece) {
    parts_.push_back({renderer, role, piece});
    Dress(parts_.back(), FigureLookAt(look_));
}

void LookParts::ApplyLook(int index) {
    FigureLookAt(index);  // throws before anything changes
    look_ = index;
    Refresh();
}

// Keeps the flag so that a later ApplyLook on a hidden figure does not bring its parts back into
// view.
void LookParts::SetVisible(bool visible) {
    visible_ = visible;
    Refresh();
}

void LookParts::Refresh() {
    const FigureLook& look = FigureLookAt(look_);
    for (const Part& part : parts_) Dress(part, look);
}

void LookParts::Dress(const Part& part, const FigureLook& look) const {
    MeshRenderer* renderer = part.renderer.get();
    // A renderer that no longer exists is passed over, and its entry stays in the list.
    if (!renderer) return;
    // Set even on disabled parts, so their colour is already right when they are shown again.
    renderer->material.color = look.ColorOf(part.role);
    // With the Knight look the helmet and nose guard are on and the hood, crest and hair off,
    // while parts without a piece stay on. Hiding the figure turns all of them off.
    renderer->enabled = visible_ && (!part.piece || *part.piece == look.headPiece);
}

// Adds the bone's main shape, then whichever extras name this bone. The head gets its main mesh
// and ten extras, of which the look later shows a subset; the hips and chest get one extra each.
// Call it once per bone, since a second call would add the same meshes again.
void AddBoneParts(GameObject& boneObject, Bone bone, LookParts& parts) {
    const PartShape& main = Layout(bone).part;
    parts.Add(AddShape(boneObject, std::string(BoneName(bone)) + ".Mesh", main), main.role);
    for (const ExtraPart& extra : ExtraParts()) {
        if (extra.bone != bone) continue;
        parts.Add(AddShape(boneObject, extra.name, extra.shape), extra.shape.role, extra.piece);
    }
}

}  // namespace engine
