#pragma once
// The pool scene: the table seen from above, the screens, the game flow with the cue
// templates, and the network object (endpoint, manager, server). Objects carry the names of the
// fields and controls they serve, so scenarios and tests find them: the screens' ("play",
// "howto", "power", "concede", "txtFooter", ...), "PoolTable", "CueBall", "Ball1" to "Ball15",
// "NetCueBall", "Cue", "NetworkCue", "AimCircle".

namespace engine {
class World;
}

namespace Pool {

inline constexpr const char* kNetworkObject = "PoolNetwork";
inline constexpr const char* kGameObject = "PoolGame";

void BuildPoolScene(engine::World& world);

}  // namespace Pool
