#pragma once
// The level's limit markers: gunners stop short of them, and bullets that pass them (or fall
// below the ground mark) end.
#include "Component.h"
#include "GameObject.h"
#include "Ref.h"

namespace Shooter2D {

class GameManager : public engine::Component {
  public:
    static engine::Ref<GameManager> instance;

    engine::Ref<engine::GameObject> wallLimit;
    engine::Ref<engine::GameObject> correctWallPos;
    /// Below this mark's height a bullet has left the level.
    engine::Ref<engine::GameObject> groundLimit;
    engine::Ref<engine::GameObject> correctGroundPos;
    engine::Ref<engine::GameObject> minXPoint;  // left limit marker
    engine::Ref<engine::GameObject> maxXPoint;  // right limit marker

    void Awake() override;

    /// Whether `point` lies beyond a limit marker or below the ground mark (unset marks bound
    /// nothing).
    bool OutsideLevel(engine::Vec2 point) const;
};

}  // namespace Shooter2D
