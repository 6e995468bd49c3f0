#pragma once
// The lobby's gunner, standing in its frame on the lobby: one figure per gunner on a stage far
// from the level, seen by a camera of its own, and only the one the preview animator's state
// names is shown. The frame is a widget of the lobby; the figure keeps to its rectangle at any
// screen size. The stage is shown only with the lobby.
#include <array>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "anim/Animator.h"
#include "render/Camera.h"
#include "shooter2d/Gunners.h"
#include "ui/RectTransform.h"

namespace Shooter2D {

class GunnerPreview : public engine::Component {
  public:
    /// Where the stage sits in the world: far from any level, so no other camera sees it.
    static constexpr float kStageX = 1000.0f;

    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Animator> animator;
    std::array<engine::Ref<engine::GameObject>, kGunnerCount> figures;
    /// A soft light behind the figure, so the darkest gunner stands out too.
    engine::Ref<engine::GameObject> glow;

    void LateUpdate() override;
    /// The gunner the preview shows now, read from the animator's state; 0 without one.
    int shown() const;
};

/// The animator state each preview trigger leads to, as named in the gunner table
/// ("IsRed" → "Red").
std::string_view PreviewState(const Gunner& gunner);

/// Builds the stage object "lobbyStage" with its camera, the five figures and the preview
/// animator (its entry state is gunner 0), framed by `frame`.
GunnerPreview& BuildGunnerPreview(engine::World& world, engine::RectTransform& frame);

}  // namespace Shooter2D
