/*
 * Turns a collider's circle or box into a Box2D shape in its body's axes. Build maps the centre or
 * the corners through one matrix, refuses results that are not finite or too small, and stores
 * either a circle or a polygon with a flag telling which; shape and SameAs go by that flag. A
 * failed Build changes neither the flag nor the stored shapes, so its result must be checked
 * before the shape is used.
 */
#include "physics2d/internal/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

namespace engine::detail {
namespace {

// Box2D welds polygon corners closer than a fraction of its slop and rejects slivers; shapes
// thinner than this would trip its checks.
constexpr float kMinSide = 0.01f;
// Shapes that differ by less than this (in units) are the same shape.
constexpr float kSameShape = 1e-5f;

// Maps a point in the collider's own axes into the body's axes.
struct BodySpace {
    Mat4 toBody;
    Vec2 operator()(Vec2 local) const { return Vec2(toBody * Vec4(local, 0.0f, 1.0f)); }
};

// The product applies right to left: into the body object's axes, then its scale, then its facing.
// The planar angle is left out because the body itself carries it. With a facing of 180 degrees
// about y and scale 2, an offset of (1, 0) lands at (-2, 0).
BodySpace MapFor(const ShapeInputs& in) {
    return {glm::mat4_cast(in.facing) * glm::scale(Mat4(1.0f), in.scale) * in.relative};
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

std::string Describe(Vec2 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return text.str();
}

bool Near(b2Vec2 a, b2Vec2 b) {
    return std::abs(a.x - b.x) <= kSameShape && std::abs(a.y - b.y) <= kSameShape;
}

}  // namespace

bool ColliderShape::Build(const ShapeInputs& in, std::string& problem) {
    const BodySpace map = MapFor(in);
    const ColliderGeometry2D& g = in.geometry;
    const Vec2 centre = map(g.offset);
    if (!Finite(centre)) {
        problem = "offset " + Describe(g.offset) + " or its object's pose is not finite";
        return false;
    }
    if (g.kind == ColliderGeometry2D::Kind::Circle) {
        // A circle must stay a circle, so the longer image of the two unit axes scales the radius:
        // radius 0.5 under scale (2, 3) becomes 1.5.
        const float stretch = std::max(glm::length(map(g.offset + Vec2(1, 0)) - centre),
                                       glm::length(map(g.offset + Vec2(0, 1)) - centre));
        const float radius = g.radius * stretch;
        if (!std::isfinite(radius) || radius <= 0.0f) {
            problem = "radius " + std::to_string(g.radius) + " gives no circle";
            return false;
        }
        isCircle_ = true;
        circle_.m_p = ToB2(centre);
        circle_.m_radius = radius;
        return true;
    }
    const Vec2 half = g.size * 0.5f;
    const std::array<Vec2, 4> corners = {
        map(g.offset + Vec2(-half.x, -half.y)), map(g.offset + Vec2(half.x, -half.y)),
        map(g.offset + Vec2(half.x, half.y)), map(g.offset + Vec2(-half.x, half.y))};
    const Vec2 across = corners[1] - corners[0];
    const Vec2 up = corners[3] - corners[0];
    const float width = glm::length(across);
    const float height = glm::length(up);
    // A sheared parent can flatten a box into a sliver even when both sides are long enough.
    const float spread = std::abs(across.x * up.y - across.y * up.x);
    // The cross product is the area of the parallelogram, and dividing it by the longer side gives
    // the thickness. Sides (1, 0) and (1, 0.005) are both long enough, but the area of 0.005 is
    // below 0.01 times the longer side, so the box is refused.
    if (!std::isfinite(width) || !std::isfinite(height) || width < kMinSide || height < kMinSide ||
        spread < kMinSide * std::max(width, height)) {
        problem = "size " + Describe(g.size) + " gives a box thinner than " +
                  std::to_string(kMinSide) + " units";
        return false;
    }
    std::array<b2Vec2, 4> points{};
    std::transform(corners.begin(), corners.end(), points.begin(), ToB2);
    isCircle_ = false;
    // Set computes the hull itself, so corners that a mirrored facing or a negative scale put in
    // clockwise order still give a valid polygon.
    polygon_.Set(points.data(), static_cast<int32>(points.size()));
    return true;
}

const b2Shape& ColliderShape::shape() const {
    if (isCircle_) return circle_;
    return polygon_;
}

// Compares geometry alone, with a tolerance; a change of isTrigger does not show here.
bool ColliderShape::SameAs(const ColliderShape& other) const {
    if (isCircle_ != other.isCircle_) return false;
    if (isCircle_)
        return Near(circle_.m_p, other.circle_.m_p) &&
               std::abs(circle_.m_radius - other.circle_.m_radius) <= kSameShape;
    if (polygon_.m_count != other.polygon_.m_count) return false;
    for (int32 i = 0; i < polygon_.m_count; ++i)
        if (!Near(polygon_.m_vertices[i], other.polygon_.m_vertices[i])) return false;
    return true;
}

}  // namespace engine::detail
