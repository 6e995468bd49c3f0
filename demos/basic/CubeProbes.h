#pragma once
// Named values about the cubes that scenarios and bots can wait on:
//   cubes.count          cubes that exist on this device, the own one included
//   cubes.joined         "true" once the own cube exists
//   cubes.host           "true" while this device hosts the game
//   cubes.own.id         this player's id
//   cubes.own.x, .z      where the own cube stands on the ground
//   cubes.own.yaw        its turn about the up axis in degrees, -180 to 180, right positive
//   cubes.<id>.x, .z, .yaw   the same for the cube of any player
//   cubes.layout         every cube as "x,z,yaw", sorted, joined by " | ", with positions
//                        rounded to half a unit and turns to 5 degrees: devices that show the
//                        same cubes in the same places give the same text
//   cubes.others         the same for every cube but the own one
//   cubes.server.records players recorded by this device's server (published by BasicServer)
#include <string>
#include <vector>

#include "Math.h"
#include "automation/Probe.h"

namespace BasicDemo {

class BasicNetworkManager;
class CubeManager;

/// Degrees the rotation turns the forward axis about the up axis, -180 to 180.
float YawDegrees(const engine::Quat& rotation);

/// The cubes.layout text of the given cubes.
std::string CubeLayoutText(const std::vector<const CubeManager*>& cubes);

/// Publishes the manager's values; they stay while the handles live.
std::vector<engine::ProbeHandle> PublishManagerProbes(const BasicNetworkManager& manager);
/// Publishes cubes.<id>.*; they stay while the handles live.
std::vector<engine::ProbeHandle> PublishCubeProbes(const CubeManager& cube);

}  // namespace BasicDemo
