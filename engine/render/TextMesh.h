#pragma once

#include <string>

#include "Component.h"
#include "Math.h"

namespace engine {

// A text label in the world, centred on its object and turned to face the camera
// (names over fighters' heads).
class TextMesh : public Component {
  public:
    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float characterSize = 0.5f;  // world height of one line before the object's scale
    bool faceCamera = true;      // else it faces along the object's -z
};

}  // namespace engine
