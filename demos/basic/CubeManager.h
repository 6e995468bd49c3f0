#pragma once
// One player's cube. The own cube follows the axes and reports every move; the others are
// placed by their players' reports.
#include <string>
#include <vector>

#include "Component.h"
#include "Math.h"
#include "automation/Probe.h"

namespace BasicDemo {

class CubeManager : public engine::Component {
  public:
    /// This device drives the cube.
    bool isLocalPlayer = false;
    std::string id;
    std::string name;  // not used
    /// Set when the cube is created.
    bool isOnline = false;

    /// Degrees per second about its own up axis at full "Horizontal".
    float turnSpeed = 150.0f;
    /// Units per second along its own forward axis at full "Vertical".
    float moveSpeed = 3.0f;
    /// Half the side of the square ground, centred on the origin, that the own cube cannot
    /// leave; 0: no edge.
    float groundHalfSize = 0.0f;
    /// Half the cube's side: at an edge its centre stays this far inside.
    float halfSize = 0.5f;

    /// The own cube reports where it stands as soon as it appears, so that every device
    /// shows it in its place before it first moves.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdatePosition(const engine::Vec3& position);
    void UpdateRotation(const engine::Quat& rotation);

    /// `position` with x and z kept on the ground (unchanged without an edge).
    engine::Vec3 KeptOnGround(engine::Vec3 position) const;

    /// The y component the cube reports: that of the rotation's quaternion with w >= 0 (q and
    /// -q are the same rotation), so that y alone tells a turn about the up axis exactly.
    static float ReportedRotationY(const engine::Quat& rotation);
    /// `current` with its y component replaced and w made to keep it a unit quaternion
    /// (w >= 0, as ReportedRotationY sends it); x and z are kept.
    static engine::Quat RotationWithY(const engine::Quat& current, float y);

  private:
    void ReportMove();

    std::vector<engine::ProbeHandle> probes_;
};

}  // namespace BasicDemo
