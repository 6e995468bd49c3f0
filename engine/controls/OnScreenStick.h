#pragma once
// An on-screen stick: a round base with a knob that a finger (or the mouse) drags. It reports
// its displacement as `delta`: x positive when the knob is pushed to the LEFT of its rest
// place, y positive when it is pushed UP, each at most 1, and 0 when released. On desktop it
// also reports the arrows, WASD and a gamepad's left stick (the input's "Horizontal" and
// "Vertical" axes) with the same signs; a finger on the stick wins over them.
#include <string>

#include "Math.h"
#include "Ref.h"
#include "ui/Widgets.h"

namespace engine {

class GameObject;

class OnScreenStick : public Selectable {
  public:
    /// How far the knob travels from its rest place, in the canvas's reference pixels.
    float movementRange = 70.0f;
    /// Whether the keys and the gamepad count while no finger holds the stick.
    bool readsKeysAndGamepad = true;

    /// The displacement now; z is always 0.
    Vec3 delta() const;
    /// Whether a pointer holds the knob.
    bool held() const { return held_; }
    /// The pointer that holds it (-1 the mouse, else a finger), while held.
    int pointerId() const { return pointerId_; }
    /// The knob's place from its rest place, in reference pixels (y down).
    Vec2 knobOffset() const { return knobOffset_; }

    void PointerDown(const PointerEventData& event) override;
    void PointerDrag(const PointerEventData& event) override;
    void PointerUp(const PointerEventData& event, bool stillOver) override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    friend GameObject& MakeOnScreenStick(GameObject&, std::string, float, float);
    void MoveKnobTo(const Vec2& screenPoint);
    Vec2 TouchDelta() const;
    Vec2 KeysDelta() const;
    float Scale() const;

    Ref<GameObject> knob_;
    bool held_ = false;
    int pointerId_ = 0;
    Vec2 knobOffset_{0.0f, 0.0f};
};

/// A stick under `parent` (a canvas or a panel): a base of `diameter` reference pixels with a
/// knob child named "Knob" of `knobDiameter`. Place it with ui::Layout(stick).Place(...).
GameObject& MakeOnScreenStick(GameObject& parent, std::string name, float diameter = 200.0f,
                              float knobDiameter = 90.0f);

}  // namespace engine
