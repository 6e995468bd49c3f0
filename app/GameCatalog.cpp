#include "GameCatalog.h"

// One line per game (and its scene header); the build links every game library.
#include "basic/CubeScene.h"
#include "ping/PingScene.h"
#include "pool/PoolScene.h"
#include "tictac/TicTacScene.h"

namespace lanarcade {

const std::vector<GameInfo>& Games() {
    static const std::vector<GameInfo> games = {
        {"tictac", "Tic-tac-toe", "Two players, three in a row wins.", TicTac::BuildTicTacScene},
        {"pool", "Eight-ball pool", "Two players, solids against stripes: sink the black last.",
         Pool::BuildPoolScene},
        {"cubes", "Cube demo", "Drive a cube; every device sees every cube.",
         BasicDemo::BuildCubeScene},
        {"ping", "Ping demo", "Host a server and ping it: checks the network.",
         PingDemo::BuildPingScene},
    };
    return games;
}

const GameInfo* FindGame(const std::string& id) {
    for (const GameInfo& g : Games())
        if (g.id == id) return &g;
    return nullptr;
}

}  // namespace lanarcade
