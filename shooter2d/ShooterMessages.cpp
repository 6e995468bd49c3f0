#include "shooter2d/ShooterMessages.h"

#include "PlayerNames.h"

namespace Shooter2D {

std::string NameCharacters(std::string_view typed) {
    return PlayerNames::NameCharacters(typed, kMaxPlayerName);
}

std::string CleanPlayerName(std::string_view typed) {
    return PlayerNames::CleanPlayerName(typed, kMaxPlayerName, kDefaultPlayerName);
}

bool IsRelayedTrigger(std::string_view trigger) {
    return trigger == Messages::kTriggerIdle || trigger == Messages::kTriggerRun ||
           trigger == Messages::kTriggerShoot;
}

}  // namespace Shooter2D
