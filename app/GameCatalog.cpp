#include "GameCatalog.h"

// One line per game (and its scene header); the build links every game library.
#include "basic/CubeScene.h"
#include "brawler/BrawlerScene.h"
#include "ping/PingScene.h"
#include "pool/PoolScene.h"
#include "shooter2d/ShooterScene.h"
#include "tictac/TicTacScene.h"

namespace lanarcade {

const std::vector<GameInfo>& Games() {
    static const std::vector<GameInfo> games = {
        {"tictac", "Tic-tac-toe", "Two players, three in a row wins.", TicTac::BuildTicTacScene},
        {"pool", "Eight-ball pool", "Solids against stripes: sink the black last.",
         Pool::BuildPoolScene},
        {"shooter", "2D shooter", "Two gunners, one level: ten hits end the round.",
         Shooter2D::BuildShooterScene},
        {"brawler", "3D brawler", "Punch, kick: three quick hits knock out.",
         GangFighter::BuildBrawlerScene},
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
