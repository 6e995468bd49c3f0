/*
 * Builds a jointed side-view body from scene objects and moves it by poses. The kLayout table
 * drives building, posing and reading back: BuildFigure2D makes one joint object per entry, with a
 * child holding its drawn sprite, ApplyPose turns those joints and CurrentPose reads them again.
 * Joints nest, so a parent's turn carries everything below it. BuildShooterFigure adds an Animator
 * and a Figure2DPoser, and from then on the poser overwrites poses set by hand.
 */
#include "figure/Figure2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "GameObject.h"
#include "World.h"
#include "anim/Animator.h"
#include "figure/Figure2DClips.h"
#include "figure/Figure2DPoser.h"
#include "render/Picture.h"
#include "render/SpriteRenderer.h"

namespace engine {
namespace {

// The torso's 0.26 by 0.48 box becomes 52 by 96 pixels. Corner radii and insets in DrawPart are
// plain pixel counts, so they do not scale along with this.
constexpr float kPixelsPerUnit = 200.0f;

// The sprite centre is measured from the joint, so a hanging limb has a negative y. Pictures
// overlap at the joints: the upper arm reaches down to -0.11 - 0.15 = -0.26, past the elbow at
// -0.22, which hides gaps when it bends.
struct PartLayout2D {
    Part2D part;
    Part2D parent;  // the hips name themselves: their parent is the figure's root
    Vec2 joint;     // in the parent's space at rest
    Vec2 spriteCentre;
    Vec2 size;  // zero: no picture
    int order;  // drawn over lower orders
};

// Parents before children; near parts over far ones.
constexpr std::array<PartLayout2D, kPart2DCount> kLayout = {{
    {Part2D::Hips, Part2D::Hips, {0.0f, kRestHipsHeight2D}, {0, 0}, {0, 0}, 0},
    {Part2D::Torso, Part2D::Hips, {0.0f, 0.0f}, {0.0f, 0.22f}, {0.26f, 0.48f}, 2},
    {Part2D::Head, Part2D::Torso, {0.02f, 0.44f}, {0.02f, 0.14f}, {0.3f, 0.3f}, 4},
    {Part2D::ArmUpper, Part2D::Torso, {0.0f, 0.38f}, {0.0f, -0.11f}, {0.11f, 0.3f}, 5},
    {Part2D::ArmLower, Part2D::ArmUpper, {0.0f, -0.22f}, {0.0f, -0.1f}, {0.1f, 0.28f}, 6},
    {Part2D::LegNearUpper, Part2D::Hips, {0.02f, 0.0f}, {0.0f, -0.14f}, {0.14f, 0.34f}, 3},
    {Part2D::LegNearLower, Part2D::LegNearUpper, {0.0f, -0.28f}, {0.03f, -0.13f}, {0.2f, 0.3f}, 3},
    {Part2D::LegFarUpper, Part2D::Hips, {-0.02f, 0.0f}, {0.0f, -0.14f}, {0.14f, 0.34f}, 0},
    {Part2D::LegFarLower, Part2D::LegFarUpper, {0.0f, -0.28f}, {0.03f, -0.13f}, {0.2f, 0.3f}, 0},
}};
// In the forearm's space, at the lower edge of its picture: -0.1 - 0.28 / 2 = -0.24.
constexpr Vec2 kGunPointInHand{0.0f, -0.24f};

// Enum values index the part arrays, so the order of Part2D, its count and the list in PartName
// must change together.
std::size_t At(Part2D part) {
    return static_cast<std::size_t>(part);
}

Color Darker(const Color& c, float factor = 0.55f) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Pictures in the part's box, pixels from the top left; outlines first, a little wider.
std::shared_ptr<Picture> Canvas(Vec2 size) {
    // Rounded because a float product can land just under a whole number, where truncation would
    // lose a pixel.
    return std::make_shared<Picture>(static_cast<int>(std::lround(size.x * kPixelsPerUnit)),
                                     static_cast<int>(std::lround(size.y * kPixelsPerUnit)));
}

// The wider dark stroke must come first: the second covers its middle and leaves about 1.5 pixels
// of outline on each side.
void Limb(Picture& picture, glm::vec2 from, glm::vec2 to, float thickness, Color color) {
    picture.DrawLine(from, to, thickness + 3.0f, Darker(color));
    picture.DrawLine(from, to, thickness, color);
}

// Picture rows count downwards, so the far end of a hanging limb is near h, and the figure's front
// is at the right, near w.
std::shared_ptr<Picture> DrawPart(Part2D part, const Figure2DColors& c, Vec2 size) {
    auto p = Canvas(size);
    const float w = static_cast<float>(p->Width());
    const float h = static_cast<float>(p->Height());
    switch (part) {
        case Part2D::Torso:
            p->FillRoundedRect({0, 0}, {w, h}, 12.0f, Darker(c.shirt));
            p->FillRoundedRect({2, 2}, {w - 2, h - 2}, 10.0f, c.shirt);
            // The hips have no picture, so the torso carries the waist: at h = 96 the trousers
            // fill rows 74 to 94 and the belt, drawn last, hides the seam at rows 70 to 76.
            p->FillRoundedRect({2, h - 22}, {w - 2, h - 2}, 6.0f, c.trousers);
            p->FillRect({2, h - 26}, {w - 2, h - 20}, Darker(c.trousers, 0.35f));
            break;
        case Part2D::Head:
            // The face is painted over the hair and shifted forwards and down, which leaves hair
            // showing at the back and top.
            p->FillCircle({w * 0.45f, h * 0.45f}, w * 0.46f, c.hair);
            p->FillCircle({w * 0.55f, h * 0.54f}, w * 0.4f, Darker(c.skin, 0.8f));
            p->FillCircle({w * 0.56f, h * 0.54f}, w * 0.38f, c.skin);
            p->FillCircle({w * 0.76f, h * 0.46f}, 3.5f, Color{0.08f, 0.08f, 0.1f, 1});
            p->DrawLine({w * 0.68f, h * 0.7f}, {w * 0.82f, h * 0.68f}, 2.0f, Darker(c.skin, 0.5f));
            break;
        case Part2D::ArmUpper:
            Limb(*p, {w * 0.5f, w * 0.5f}, {w * 0.5f, h - w * 0.5f}, w - 5.0f, c.shirt);
            break;
        case Part2D::ArmLower:
            // The forearm stops early to leave room for the hand: in a 20 by 56 box it ends at row
            // 38 and the hand is centred on row 45.
            Limb(*p, {w * 0.5f, w * 0.45f}, {w * 0.5f, h - w * 0.9f}, w - 8.0f, c.skin);
            p->FillCircle({w * 0.5f, h - w * 0.55f}, w * 0.42f, Darker(c.skin, 0.8f));
            break;
        case Part2D::LegNearUpper:
        case Part2D::LegFarUpper:
            Limb(*p, {w * 0.5f, w * 0.5f}, {w * 0.5f, h - w * 0.5f}, w - 5.0f, c.trousers);
            break;
        case Part2D::LegNearLower:
        case Part2D::LegFarLower: {
            // The shin stands over the joint, left of the box's middle; the boot points forwards.
            const float shinX = w * 0.5f - 0.03f * kPixelsPerUnit;
            // The 0.03 in shinX repeats the x of the shin's sprite centre in kLayout; change both
            // together. In the 40-pixel box it gives 20 - 6 = 14.
            Limb(*p, {shinX, 12.0f}, {shinX, h - 16.0f}, 20.0f, c.trousers);
            p->FillRoundedRect({shinX - 13.0f, h - 20.0f}, {w - 1.0f, h - 1.0f}, 6.0f,
                               Darker(c.boots));
            p->FillRoundedRect({shinX - 11.0f, h - 18.0f}, {w - 3.0f, h - 3.0f}, 5.0f, c.boots);
            break;
        }
        case Part2D::Hips:
            break;
    }
    return p;
}

}  // namespace

std::string_view PartName(Part2D part) {
    static constexpr std::array<std::string_view, kPart2DCount> names = {
        "Hips",         "Torso",        "Head",        "ArmUpper",    "ArmLower",
        "LegNearUpper", "LegNearLower", "LegFarUpper", "LegFarLower",
    };
    return names[At(part)];
}

// Plain interpolation with no wrap-around: halfway from 170 to -170 degrees is 0, not 180. A
// weight outside 0 to 1 stops at the nearer pose.
Pose2D Blend(const Pose2D& from, const Pose2D& to, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    Pose2D out;
    for (std::size_t i = 0; i < kPart2DCount; ++i)
        out.angle[i] = from.angle[i] + (to.angle[i] - from.angle[i]) * weight;
    out.hipsHeight = from.hipsHeight + (to.hipsHeight - from.hipsHeight) * weight;
    return out;
}

// Compares raw angles, so 170 and -170 count as 340 apart. The hips' height is not considered.
float LargestTurnBetween(const Pose2D& a, const Pose2D& b) {
    float largest = 0.0f;
    for (std::size_t i = 0; i < kPart2DCount; ++i)
        largest = std::max(largest, std::abs(a.angle[i] - b.angle[i]));
    return largest;
}

Figure2DColors Figure2DPalette(int index) {
    static const std::array<Color, kFigure2DPaletteCount> shirts = {
        Color::Rgb(40, 40, 46), Color::Rgb(40, 90, 200), Color::Rgb(40, 150, 60),
        Color::Rgb(200, 40, 40), Color::Rgb(236, 200, 40)};
    // Tested before the cast below, which would turn a negative index into a huge one.
    if (index < 0 || index >= kFigure2DPaletteCount) {
        throw std::out_of_range("no 2D figure palette " + std::to_string(index) + " (there are " +
                                std::to_string(kFigure2DPaletteCount) + ")");
    }
    return {Color::Rgb(238, 200, 168), shirts[static_cast<std::size_t>(index)],
            Color::Rgb(60, 64, 80), Color::Rgb(90, 60, 40), Color::Rgb(60, 40, 30)};
}

Transform* Figure2D::part(Part2D which) const {
    GameObject* object = parts_[At(which)].get();
    return object ? &object->transform() : nullptr;
}

Transform* Figure2D::gunPoint() const {
    GameObject* object = gunPoint_.get();
    return object ? &object->transform() : nullptr;
}

// Angles are relative to the parent part and replace the joint's whole local rotation. Positions
// stay as built, apart from the hips' y.
void Figure2D::ApplyPose(const Pose2D& pose) {
    for (const PartLayout2D& layout : kLayout) {
        Transform* t = part(layout.part);
        if (!t) continue;
        t->localRotation = AngleAxis(pose[layout.part], kForward);
        if (layout.part == Part2D::Hips) t->localPosition.y = pose.hipsHeight;
    }
}

Pose2D Figure2D::CurrentPose() const {
    Pose2D pose;
    for (const PartLayout2D& layout : kLayout) {
        const Transform* t = part(layout.part);
        if (!t) continue;
        // Every part turns about z only, so the angle is the quaternion's about that axis.
        const Quat q = t->localRotation;
        // For a turn of a, z is sin(a/2) and w is cos(a/2): 60 degrees gives 0.5 and 0.866, atan2
        // returns 30 degrees, and doubling restores 60. A part that is gone keeps the default
        // angle of 0.
        pose[layout.part] = glm::degrees(2.0f * std::atan2(q.z, q.w));
        if (layout.part == Part2D::Hips) pose.hipsHeight = t->localPosition.y;
    }
    return pose;
}

void Figure2D::SetRenderersVisible(bool visible) {
    visible_ = visible;
    // The hips' slot stays empty because they get no sprite, so the null test is needed even on an
    // intact figure.
    for (const Ref<SpriteRenderer>& sprite : sprites_)
        if (SpriteRenderer* s = sprite.get()) s->enabled = visible;
}

Figure2D& BuildFigure2D(GameObject& root, const Figure2DColors& colors, int sortingOrder) {
    World& world = root.world();
    world.BeginBuild();
    Figure2D& figure = root.AddComponent<Figure2D>();
    for (const PartLayout2D& layout : kLayout) {
        // Dereferencing the parent relies on kLayout listing it earlier, so that its slot in
        // parts_ is already filled.
        Transform& parent =
            layout.part == Part2D::Hips ? root.transform() : *figure.part(layout.parent);
        GameObject& joint = world.CreateObject(std::string(PartName(layout.part)), &parent);
        joint.transform().localPosition = Vec3(layout.joint, 0.0f);
        figure.parts_[At(layout.part)] = joint;
        if (layout.size.x <= 0.0f) continue;
        // The sprite sits on its own child object so that the limb turns about its joint and not
        // about the picture's middle.
        GameObject& drawn =
            world.CreateObject(std::string(PartName(layout.part)) + ".Sprite", &joint.transform());
        drawn.transform().localPosition = Vec3(layout.spriteCentre, 0.0f);
        SpriteRenderer& sprite = drawn.AddComponent<SpriteRenderer>();
        sprite.sprite = DrawPart(layout.part, colors, layout.size);
        sprite.size = layout.size;
        // Layout orders run from 0 to 6, so figures whose base orders are at least 7 apart do not
        // interleave.
        sprite.sortingOrder = sortingOrder + layout.order;
        // The far leg stands in the shade of the body.
        const bool far = layout.part == Part2D::LegFarUpper || layout.part == Part2D::LegFarLower;
        if (far) sprite.color = Color{0.72f, 0.72f, 0.78f, 1.0f};
        figure.sprites_[At(layout.part)] = sprite;
    }
    GameObject& gunPoint = world.CreateObject("GunPoint", figure.part(Part2D::ArmLower));
    gunPoint.transform().localPosition = Vec3(kGunPointInHand, 0.0f);
    gunPoint.transform().localRotation = AngleAxis(-90.0f, kForward);  // +x down the forearm
    figure.gunPoint_ = gunPoint;
    // Gives the figure a standing pose before any poser has run.
    figure.ApplyPose(SampleClip2D(Clip2D::Idle, 0.0f));
    world.EndBuild();
    return figure;
}

// Nothing is wired together here: the poser looks up the Figure2D and the Animator on the same
// object in its LateUpdate.
Figure2D& BuildShooterFigure(GameObject& root, const Figure2DColors& colors, int sortingOrder) {
    Figure2D& figure = BuildFigure2D(root, colors, sortingOrder);
    root.world().BeginBuild();
    ConfigureFigure2DAnimator(root.AddComponent<Animator>());
    root.AddComponent<Figure2DPoser>();
    root.world().EndBuild();
    return figure;
}

// The colours are captured by value, so the template does not depend on the caller's object
// staying alive. Its figures use the default sorting order.
Template ShooterFigureTemplate(std::string name, const Figure2DColors& colors) {
    return {std::move(name), [colors](GameObject& root) { BuildShooterFigure(root, colors); }};
}

}  // namespace engine
