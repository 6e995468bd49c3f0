#pragma once
// The floating name label's text.
#include <string_view>

#include "Component.h"

namespace Shooter2D {

class PlayerName : public engine::Component {
  public:
    /// Sets the label's text mesh (on its object) to `name`.
    void setName(std::string_view name);
};

}  // namespace Shooter2D
