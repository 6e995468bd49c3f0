#include "shooter2d/PlayerName.h"

#include <string>

#include "GameObject.h"
#include "log/Log.h"
#include "render/TextMesh.h"

namespace Shooter2D {

void PlayerName::setName(std::string_view name) {
    if (auto* mesh = GetComponent<engine::TextMesh>()) mesh->text = std::string(name);
    engine::Log::Info(name);
}

}  // namespace Shooter2D
