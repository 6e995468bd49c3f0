#pragma once

#include "Component.h"
#include "Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view of the world: +x right, +y up, looking along the object's forward axis (+z).
// Screen points are in pixels from the top-left corner, as pointer positions are; their z is
// the distance in front of the camera in world units. The conversions use the engine's screen
// size, so they work without a window.
class Camera : public Component {
  public:
    enum class Projection { Perspective, Orthographic };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;  // vertical, in degrees
    /// On a narrow (upright) screen the vertical view widens so that the horizontal one stays
    /// at least this many degrees; 0 leaves fieldOfView as it is.
    float minHorizontalFieldOfView = 0.0f;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in increasing depth; a camera that does not clear draws over the previous.
    int depth = 0;
    bool clearColor = true;

    // The first active camera tagged "MainCamera", else the first active camera, else null.
    static Camera* main();

    float aspect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 projectionMatrix(float aspectRatio) const;
    /// The vertical field of view, in degrees, for a screen of this aspect ratio.
    float verticalFieldOfView(float aspectRatio) const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
    // Screen point to the -1..1 view square (y up).
    Vec2 ScreenToViewport(const Vec2& screen) const;
};

}  // namespace engine
