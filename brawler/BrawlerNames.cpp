#include "brawler/BrawlerNames.h"

#include "PlayerNames.h"
#include "brawler/BrawlerMessages.h"

namespace GangFighter {

std::string NameCharacters(std::string_view typed) {
    return PlayerNames::NameCharacters(typed, kMaxPlayerName);
}

std::string CleanPlayerName(std::string_view typed) {
    std::string name = NameCharacters(typed);
    if (name.empty()) name = PlayerNames::NumberedName(kDefaultNameStem);
    return name;
}

}  // namespace GangFighter
