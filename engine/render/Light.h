#pragma once

#include "Component.h"
#include "Math.h"

namespace engine {

// The scene's directional light, shining along its object's forward axis, plus the ambient
// light that reaches every lit surface. The renderer uses the first active one. A fill light
// (`fill`) adds a second, softer direction, so the faces the key light misses still show
// their shape; it brings no ambient. The renderer adds the first active fill light.
class Light : public Component {
  public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
    bool fill = false;
};

}  // namespace engine
