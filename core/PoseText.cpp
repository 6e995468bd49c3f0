#include "PoseText.h"

#include <cmath>

#include "UtilsClass.h"

namespace PoseText {

namespace {

/// Below this length a rotation's direction is rounding noise.
constexpr float kMinRotationLength = 1e-6f;

}  // namespace

std::string PositionProblem(std::string_view text) {
    return UtilsClass::WholeNumbersProblem(text, kPositionComponents);
}

std::string RotationProblem(std::string_view text) {
    return UtilsClass::WholeNumbersProblem(text, kRotationComponents);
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

std::optional<glm::quat> ReadNormalisedRotation(std::string_view text) {
    const std::optional<glm::quat> rotation = ReadRotation(text);
    if (!rotation) return std::nullopt;
    // In double, so that components near the float's limit do not overflow the length.
    double squared = 0.0;
    for (int i = 0; i < 4; ++i) squared += static_cast<double>((*rotation)[i]) * (*rotation)[i];
    const double length = std::sqrt(squared);
    if (!(length >= kMinRotationLength)) return std::nullopt;
    glm::quat unit;
    for (int i = 0; i < 4; ++i)
        unit[i] = static_cast<float>(static_cast<double>((*rotation)[i]) / length);
    return unit;
}

}  // namespace PoseText
