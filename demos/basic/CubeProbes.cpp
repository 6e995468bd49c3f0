/*
 * Offers the state of the cubes as named text values, each computed by a callback from what the
 * cubes show when it is called. The manager's callbacks hold a pointer to the manager and find the
 * own cube through it, while a cube's callbacks read that cube's transform directly. Numbers share
 * one formatter and turns share YawDegrees, so single values and the layout text agree in form.
 * Both publishing functions hand the handles to the caller, who must not keep them longer than the
 * object they read.
 */
#include "basic/CubeProbes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "GameObject.h"
#include "Transform.h"
#include "automation/Compare.h"
#include "basic/BasicNetworkManager.h"
#include "basic/BasicServer.h"
#include "basic/CubeManager.h"

namespace BasicDemo {
namespace {

constexpr double kLayoutPositionStep = 0.5;
constexpr double kLayoutYawStep = 5.0;

std::string Flag(bool value) {
    return value ? "true" : "false";
}

// Scenario values never depend on the process locale.
std::string Number(double value) {
    // Adding 0.0 turns a negative zero into a plain one, so both zeros give the same text.
    return engine::FormatNumber(value + 0.0);
}

double RoundTo(double value, double step) {
    // For 1.3 and a step of 0.5 this is 2.6 steps, rounded to 3, so 1.5. The added 0.0 clears the
    // negative zero that -0.1 would leave.
    return std::round(value / step) * step + 0.0;
}

}  // namespace

float YawDegrees(const engine::Quat& rotation) {
    // A quarter turn to the right brings the forward axis to (1, 0, 0), and atan2(1, 0) gives 90
    // degrees.
    const engine::Vec3 forward = rotation * engine::kForward;
    return std::atan2(forward.x, forward.z) * 180.0f / std::numbers::pi_v<float>;
}

std::string CubeLayoutText(const std::vector<const CubeManager*>& cubes) {
    std::vector<std::tuple<double, double, double>> places;
    for (const CubeManager* cube : cubes) {
        const engine::Vec3 at = cube->transform().position();
        // Both 179 and -178 end as 180: the first rounds there directly, the second rounds to -180
        // and is moved up by a full turn.
        double yaw = RoundTo(YawDegrees(cube->transform().rotation()), kLayoutYawStep);
        if (yaw <= -180.0) yaw += 360.0;  // one text for the half turn
        places.emplace_back(RoundTo(at.x, kLayoutPositionStep), RoundTo(at.z, kLayoutPositionStep),
                            yaw);
    }
    // Sorting by x, then z, then yaw makes the text independent of the order in which the cubes
    // came.
    std::sort(places.begin(), places.end());
    std::string text;
    for (const auto& [x, z, yaw] : places) {
        if (!text.empty()) text += " | ";
        text += Number(x) + "," + Number(z) + "," + Number(yaw);
    }
    return text;
}

std::vector<engine::ProbeHandle> PublishManagerProbes(const BasicNetworkManager& manager) {
    const BasicNetworkManager* m = &manager;  // the handles live in the manager
    // Looked up again on every call, so the own cube's values are empty text while CubeOf returns
    // null.
    auto own = [m]() -> const CubeManager* { return m->CubeOf(m->local_player_id); };
    std::vector<engine::ProbeHandle> handles;
    using engine::Probe;
    handles.push_back(Probe::Publish("cubes.count", [m] { return Number(m->CubeCount()); }));
    handles.push_back(
        Probe::Publish("cubes.joined", [m] { return Flag(m->myPlayer.get() != nullptr); }));
    handles.push_back(Probe::Publish("cubes.host", [] {
        const BasicServer* server = BasicServer::instance.get();
        return Flag(server && server->hosting());
    }));
    handles.push_back(Probe::Publish("cubes.own.id", [m] { return m->local_player_id; }));
    handles.push_back(Probe::Publish("cubes.own.x", [own] {
        const CubeManager* cube = own();
        return cube ? Number(cube->transform().position().x) : std::string();
    }));
    handles.push_back(Probe::Publish("cubes.own.z", [own] {
        const CubeManager* cube = own();
        return cube ? Number(cube->transform().position().z) : std::string();
    }));
    handles.push_back(Probe::Publish("cubes.own.yaw", [own] {
        const CubeManager* cube = own();
        return cube ? Number(YawDegrees(cube->transform().rotation())) : std::string();
    }));
    auto layout = [m](bool withOwn) {
        std::vector<const CubeManager*> cubes;
        for (const auto& [id, cube] : m->networkPlayers) {
            const CubeManager* live = cube.get();
            if (live && (withOwn || !live->isLocalPlayer)) cubes.push_back(live);
        }
        return CubeLayoutText(cubes);
    };
    handles.push_back(Probe::Publish("cubes.layout", [layout] { return layout(true); }));
    handles.push_back(Probe::Publish("cubes.others", [layout] { return layout(false); }));
    return handles;
}

std::vector<engine::ProbeHandle> PublishCubeProbes(const CubeManager& cube) {
    const CubeManager* c = &cube;  // the handles live in the cube
    // The id is read once, here, so it must be set before this call; a later change would not
    // rename the values.
    const std::string prefix = "cubes." + cube.id + ".";
    std::vector<engine::ProbeHandle> handles;
    using engine::Probe;
    handles.push_back(
        Probe::Publish(prefix + "x", [c] { return Number(c->transform().position().x); }));
    handles.push_back(
        Probe::Publish(prefix + "z", [c] { return Number(c->transform().position().z); }));
    handles.push_back(Probe::Publish(
        prefix + "yaw", [c] { return Number(YawDegrees(c->transform().rotation())); }));
    return handles;
}

}  // namespace BasicDemo
