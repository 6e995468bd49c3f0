#pragma once
// Casts against the current world's 2D colliders, for game code that has no world at hand
// (the same calls exist on PhysicsWorld2D).
#include "Math.h"
#include "physics/LayerMask.h"
#include "physics2d/RaycastHit2D.h"

namespace engine {

class Physics2D {
  public:
    /// Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr int kAllLayers = LayerMask::kAllLayers;
    /// The longest cast; a ray asked to go further stops here.
    static constexpr float kMaxCastDistance = 10000.0f;

    /// First collider on the line from `start` to `end` whose object's layer is in
    /// `layerMask`. A line that starts inside such a collider hits it at `start`. Triggers
    /// count; destroyed and inactive objects do not.
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = kDefaultRaycastLayers);
    /// The same against the colliders as the last step (or the last cast above) left them:
    /// what code moved or made since is not seen, and the cast costs only its own work, where
    /// Linecast first reads every body and collider. For many casts over the last step's
    /// motion in one pass (a swarm of bullets). Destroyed objects are never hit.
    static RaycastHit2D LinecastAsStepped(Vec2 start, Vec2 end,
                                          int layerMask = kDefaultRaycastLayers);
    /// The same along `direction` (any length but zero) for `distance` units.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxCastDistance,
                                int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
