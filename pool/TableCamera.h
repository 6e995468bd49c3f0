#pragma once
// Looks straight down on the table and keeps all of it in sight: on a wide screen the table
// runs across, a little left of centre to clear the power bar; on an upright one the view turns
// so the table runs lengthwise.
#include "Component.h"

namespace Pool {

class TableCamera : public engine::Component {
  public:
    /// Half the view's height in table units, wide and upright.
    float wideHalfHeight = 21.5f;
    float uprightHalfHeight = 45.0f;
    /// Where the view's centre lies over the table: wide, right of the table's centre to
    /// clear the power bar; upright, toward the rack's end (screen up) so the table sits below
    /// the ball rows, and toward -z (screen right) to clear the power bar.
    float wideCentreX = 3.0f;
    float uprightCentreX = 8.0f;
    float uprightCentreZ = -4.0f;
    float height = 60.0f;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace Pool
