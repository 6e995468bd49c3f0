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
    float uprightHalfHeight = 36.0f;
    /// Where the view's centre lies, in table units along x (wide) and along x (upright).
    float wideCentreX = 3.0f;
    float uprightCentreX = 0.0f;
    float height = 60.0f;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace Pool
