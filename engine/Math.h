#pragma once
// The engine's math types are GLM's; these names keep game code short.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat IdentityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}
/// Rotation of `degrees` about `axis` (a unit vector).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game order).
Quat Euler(float xDegrees, float yDegrees, float zDegrees);
constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color Rgb(int r, int g, int b, float a = 1.0f) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, a};
    }
    bool operator==(const Color&) const = default;
};
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine
