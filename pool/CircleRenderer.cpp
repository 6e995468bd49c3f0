#include "pool/CircleRenderer.h"

#include <cmath>

#include "GameObject.h"
#include "World.h"
#include "pool/TableGeometry.h"
#include "render/LineRenderer.h"

namespace Pool {

engine::Vec3 CirclePoint(int i, int segments, float xradius, float yradius) {
    const float degrees = 20.0f + static_cast<float>(i) * 360.0f / static_cast<float>(segments);
    const float a = glm::radians(degrees);
    return {std::sin(a) * xradius, std::cos(a) * yradius, 0.0f};
}

void CirclePoints(int segments, float xradius, float yradius, std::vector<engine::Vec3>& out) {
    out.clear();
    for (int i = 0; segments >= 1 && i <= segments; ++i)
        out.push_back(CirclePoint(i, segments, xradius, yradius));
}

void CircleRenderer::Remake() {
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    const int count = segments < 1 ? 0 : segments + 1;
    line->useWorldSpace = false;
    line->SetPositionCount(count);
    for (int i = 0; i < count; ++i)
        line->SetPosition(i, CirclePoint(i, segments, xradius, yradius));
}

engine::Template AimCircleTemplate() {
    return {"AimCircle", [](engine::GameObject& root) {
                root.name = "AimCircle";
                // The ring's plane is its local x-y: turned to lie on the cloth.
                engine::GameObject& ring = root.world().CreateObject("Ring", &root.transform());
                ring.transform().localRotation = engine::Euler(90.0f, 0.0f, 0.0f);
                auto& line = ring.AddComponent<engine::LineRenderer>();
                line.startWidth = line.endWidth = 0.08f;
                line.startColor = line.endColor = engine::Color{1.0f, 1.0f, 1.0f, 0.9f};
                auto& circle = ring.AddComponent<CircleRenderer>();
                circle.segments = 32;
                circle.xradius = circle.yradius = Table::kBallRadius;
            }};
}

}  // namespace Pool
