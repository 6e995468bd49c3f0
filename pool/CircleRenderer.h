#pragma once
// The aim circle: a closed ring of points drawn by the line renderer of its own object, in the
// object's local x-y plane (its template lays it flat on the cloth). Remade every frame, so a
// change of its settings shows at once.
#include <vector>

#include "Component.h"
#include "Math.h"
#include "Template.h"

namespace Pool {

class CircleRenderer : public engine::Component {
  public:
    int segments = 32;
    float xradius = 0.5715f;
    float yradius = 0.5715f;

    void Start() override { Remake(); }
    void Update() override { Remake(); }

  private:
    void Remake();
};

/// Point i of a ring of `segments`.
engine::Vec3 CirclePoint(int i, int segments, float xradius, float yradius);
/// Point i (0 to segments) is (sin a × xradius, cos a × yradius, 0), a = 20° + i × 360° /
/// segments: the last closes the ring on the first. No points for fewer than one segment.
void CirclePoints(int segments, float xradius, float yradius, std::vector<engine::Vec3>& out);

/// The height the aim circle is made at, just above the cloth.
inline constexpr float kAimCircleHeight = 0.02f;
/// The aim circle's template: a ball-sized white ring lying flat (the ring is its child).
engine::Template AimCircleTemplate();

}  // namespace Pool
