#include "shooter2d/Gunners.h"

namespace Shooter2D {

std::optional<int> ReadAvatarIndex(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + kGunnerCount) return std::nullopt;
    return text[0] - '0';
}

}  // namespace Shooter2D
