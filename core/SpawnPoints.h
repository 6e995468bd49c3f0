#pragma once
// Where a joining fighter should stand. A joiner picks its spawn point before it knows who
// stands where; once the others arrive, a fighter that came in on top of one moves to the
// point farthest from everybody, since two bodies pushed apart by the physics fly off.
#include <cstddef>
#include <optional>
#include <span>

#include <glm/glm.hpp>

namespace SpawnPoints {

/// Two fighters' feet closer than this on the floor stand inside each other, or nearly.
inline constexpr float kClearance = 1.2f;

/// Distance along the floor (x and z), heights ignored.
float FloorDistance(const glm::vec3& a, const glm::vec3& b);

/// The index of the point whose nearest fighter in `standing` is farthest away (the first
/// such on a tie; the first point when nobody stands); none when there are no points.
std::optional<std::size_t> Freest(std::span<const glm::vec3> points,
                                  std::span<const glm::vec3> standing);

/// Where a fighter at `own` goes when `arrived` appears beside it: the freest point of
/// `points` among `standing` (every other fighter, `arrived` included); none when `arrived`
/// leaves it room, or when no point is freer than where it stands.
std::optional<glm::vec3> StepAside(const glm::vec3& own, const glm::vec3& arrived,
                                   std::span<const glm::vec3> points,
                                   std::span<const glm::vec3> standing);

}  // namespace SpawnPoints
