#include "brawler/BrawlerLooks.h"

namespace GangFighter {

std::optional<int> ReadLookIndex(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + kLookCount) return std::nullopt;
    return text[0] - '0';
}

int LookOrFirst(int index) {
    return index >= 0 && index < kLookCount ? index : 0;
}

}  // namespace GangFighter
