#pragma once
// The face picture of each gunner, drawn in code in the gunner's own colours: a round badge in
// the shirt's colour with the head, hair and collar over it. The HUD shows one per player.
#include <memory>
#include <vector>

namespace engine {
class Picture;
}

namespace Shooter2D {

/// The face of avatar `index` (0 to 4), made once and shared; null for another index.
std::shared_ptr<const engine::Picture> GunnerFace(int index);
/// Every gunner's face in avatar order, as the screens' face list takes them.
std::vector<std::shared_ptr<const engine::Picture>> GunnerFaces();

}  // namespace Shooter2D
