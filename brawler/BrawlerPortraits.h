#pragma once
// A portrait per fighter look, drawn in code from the look's own colours: head and shoulders
// with the head piece that tells the looks apart at a glance (helmet, hood, crest).
#include <memory>
#include <vector>

namespace engine {
class Picture;
}

namespace GangFighter {

/// Width and height of every portrait, in pixels.
inline constexpr int kPortraitSize = 256;

/// The portrait of look `index` (0 to kLookCount - 1), or null for any other index.
std::shared_ptr<const engine::Picture> BrawlerPortrait(int index);
/// Every look's portrait, in look order.
std::vector<std::shared_ptr<const engine::Picture>> BrawlerPortraits();

}  // namespace GangFighter
