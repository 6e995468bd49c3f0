#pragma once
// The side-view figure of the 2D shooter: head, torso, a gun arm and two legs as sprites drawn
// in code, each turning about its joint in the x-y plane. It faces +x with its origin at the
// feet; the gun arm's hand carries a point where a gun sits.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "Component.h"
#include "Math.h"
#include "Ref.h"
#include "Template.h"

namespace engine {

class GameObject;
class SpriteRenderer;
class Transform;

enum class Part2D {
    Hips,  // the pivot of the whole body, no picture of its own
    Torso,
    Head,
    ArmUpper,  // the gun arm, on the near side
    ArmLower,
    LegNearUpper,
    LegNearLower,
    LegFarUpper,
    LegFarLower,
};
inline constexpr std::size_t kPart2DCount = 9;
inline constexpr float kRestHipsHeight2D = 0.56f;
std::string_view PartName(Part2D part);

/// A pose of the 2D figure: each part's turn about z from rest in degrees (positive turns a
/// hanging limb forwards and an upright one backwards), and the hips' height.
struct Pose2D {
    std::array<float, kPart2DCount> angle{};
    float hipsHeight = kRestHipsHeight2D;

    float& operator[](Part2D part) { return angle[static_cast<std::size_t>(part)]; }
    float operator[](Part2D part) const { return angle[static_cast<std::size_t>(part)]; }
};
Pose2D Blend(const Pose2D& from, const Pose2D& to, float weight);
/// The largest difference of one part's angle between two poses, in degrees.
float LargestTurnBetween(const Pose2D& a, const Pose2D& b);

struct Figure2DColors {
    Color skin;
    Color shirt;
    Color trousers;
    Color boots;
    Color hair;
};
inline constexpr int kFigure2DPaletteCount = 5;
/// Five ready colourings, by shirt: black, blue, green, red, yellow (the shooter's avatars);
/// throws std::out_of_range for another index.
Figure2DColors Figure2DPalette(int index);

class Figure2D : public Component {
  public:
    Transform* part(Part2D which) const;
    /// Where a gun sits: in the gun hand, its +x along the forearm.
    Transform* gunPoint() const;

    void ApplyPose(const Pose2D& pose);
    Pose2D CurrentPose() const;
    void SetRenderersVisible(bool visible);
    bool renderersVisible() const { return visible_; }

  private:
    friend Figure2D& BuildFigure2D(GameObject& root, const Figure2DColors& colors,
                                   int sortingOrder);
    std::array<Ref<GameObject>, kPart2DCount> parts_;
    std::array<Ref<SpriteRenderer>, kPart2DCount> sprites_;
    Ref<GameObject> gunPoint_;
    bool visible_ = true;
};

/// Builds the parts under `root`; the sprites draw from `sortingOrder` up (far leg lowest,
/// gun arm highest).
Figure2D& BuildFigure2D(GameObject& root, const Figure2DColors& colors, int sortingOrder = 0);
/// The figure with an Animator (ConfigureFigure2DAnimator) and a Figure2DPoser.
Figure2D& BuildShooterFigure(GameObject& root, const Figure2DColors& colors, int sortingOrder = 0);
Template ShooterFigureTemplate(std::string name, const Figure2DColors& colors);

}  // namespace engine
