#pragma once
// One cell of a score row: the picture of a ball still on the table, with its number, or
// nothing once the ball is pocketed.
#include <memory>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "Ref.h"
#include "ui/Widgets.h"

namespace engine {
class Picture;
}

namespace Pool {

class Slot : public engine::Component {
  public:
    /// The ball shown, −1 when the cell is empty.
    int ball_id = -1;
    bool isFree = true;
    /// The cell's picture; shown only while it holds a ball.
    engine::Ref<engine::Image> ballImage;
    /// The number over the picture.
    engine::Ref<engine::Text> ballNumber;
    /// Entry k pictures ball k + 1.
    std::vector<std::shared_ptr<const engine::Picture>> ballsSprite;

    void Awake() override;

    /// Shows ball k + 1; a k with no picture leaves the cell as it is.
    void SetBall(int k);
    void ClearSlot();
};

}  // namespace Pool
