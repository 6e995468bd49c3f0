#pragma once
// A small bar in the world that always faces the main camera (health over a fighter's head):
// a dark back and a fill that shrinks towards its left end as the value drops, turning from
// green through yellow to red.
#include "Component.h"
#include "Math.h"
#include "Ref.h"
#include "render/MeshRenderer.h"

namespace engine {

class GameObject;

class WorldBar : public Component {
  public:
    /// World size of the whole bar.
    Vec2 size{0.8f, 0.09f};
    Color backColor{0.08f, 0.08f, 0.1f, 0.85f};
    Color fullColor{0.25f, 0.85f, 0.3f, 1.0f};
    Color halfColor{0.95f, 0.8f, 0.2f, 1.0f};
    Color emptyColor{0.9f, 0.2f, 0.15f, 1.0f};

    /// Shows `value` of 0 to 1 (values outside are taken at the nearer end).
    void SetFraction(float value);
    float fraction() const { return fraction_; }
    /// The fill's colour for a fraction.
    Color ColorAt(float value) const;
    const MeshRenderer* fill() const { return fill_.get(); }

    void Awake() override;
    void LateUpdate() override;

  private:
    void Refresh();
    Ref<MeshRenderer> back_;
    Ref<MeshRenderer> fill_;
    float fraction_ = 1.0f;
};

}  // namespace engine
