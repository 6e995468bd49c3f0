#pragma once
// Positions and rotations in messages, read as a peer wrote them: a server checks that a
// relayed text reads wholly as the numbers it claims before passing it on unchanged, and a
// client reads it into a vector or a rotation it can apply.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace PoseText {

inline constexpr std::size_t kPositionComponents = 3;
inline constexpr std::size_t kRotationComponents = 4;

/// What keeps a position text from reading wholly as three finite 32-bit numbers joined by ';'
/// (either decimal mark, the tolerant forms); "" when it reads.
std::string PositionProblem(std::string_view text);
/// The same for a rotation text of four numbers.
std::string RotationProblem(std::string_view text);
/// A position text read, when it reads wholly as three finite numbers.
std::optional<glm::vec3> ReadPosition(std::string_view text);
/// A rotation text read as x, y, z, w, not normalised, when it reads wholly as four finite
/// numbers.
std::optional<glm::quat> ReadRotation(std::string_view text);
/// ReadRotation made unit length, so it can turn a body; none for a rotation of length zero
/// (or too close to it to point anywhere) or one whose length overflows.
std::optional<glm::quat> ReadNormalisedRotation(std::string_view text);

}  // namespace PoseText
