#pragma once
// The brawler scene: the arena with its lobby camera, the screens, the fighter and camera
// templates, and the network object (endpoint, manager, server). Objects carry the names of the
// fields and controls they serve, so scenarios and tests find them: the screens' ("NewGame",
// "JoinGame", "ChooseCharacter", "Character0", "inputHostName", "StartServer", "inputLogin",
// "Join", "punch", ...), "BrawlerArena", and each fighter named after its player's id.

namespace engine {
class World;
}

namespace GangFighter {

inline constexpr const char* kNetworkObject = "BrawlerNetwork";

void BuildBrawlerScene(engine::World& world);

}  // namespace GangFighter
