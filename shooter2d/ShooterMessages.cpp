#include "shooter2d/ShooterMessages.h"

#include <array>
#include <cmath>

#include "NumberText.h"
#include "UtilsClass.h"

namespace Shooter2D {

std::string NameCharacters(std::string_view typed) {
    std::string name;
    for (const char c : typed) {
        if (name.size() == kMaxPlayerName) break;
        const bool printable = c >= ' ' && c <= '~';
        if (printable && c != UDPEvent::Delimiter) name += c;
    }
    return name;
}

std::string CleanPlayerName(std::string_view typed) {
    std::string name = NameCharacters(typed);
    if (name.empty()) name = kDefaultPlayerName;
    return name;
}

bool IsRelayedTrigger(std::string_view trigger) {
    return trigger == Messages::kTriggerIdle || trigger == Messages::kTriggerRun ||
           trigger == Messages::kTriggerShoot;
}

std::string PositionProblem(std::string_view text) {
    return UtilsClass::WholeNumbersProblem(text, Messages::kPositionComponents);
}

std::string RotationProblem(std::string_view text) {
    return UtilsClass::WholeNumbersProblem(text, Messages::kRotationComponents);
}

std::optional<glm::vec3> ReadPosition(std::string_view text) {
    if (!PositionProblem(text).empty()) return std::nullopt;
    const glm::vec3 position = UtilsClass::StringToVector3(text);
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return std::nullopt;
    return position;
}

std::optional<glm::quat> ReadRotation(std::string_view text) {
    if (!RotationProblem(text).empty()) return std::nullopt;
    const glm::quat rotation = UtilsClass::StringToQuaternion(text);
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(rotation[i])) return std::nullopt;
    return rotation;
}

}  // namespace Shooter2D
