#include "GameCatalog.h"

// Each game folder offers one scene builder; a game joins the catalogue when it is built.
#if __has_include("ping/PingScene.h")
#include "ping/PingScene.h"
#define LANARCADE_HAS_PING 1
#endif
#if __has_include("basic/CubeScene.h")
#include "basic/CubeScene.h"
#define LANARCADE_HAS_CUBES 1
#endif
#if __has_include("tictac/TicTacScene.h")
#include "tictac/TicTacScene.h"
#define LANARCADE_HAS_TICTAC 1
#endif

namespace lanarcade {

const std::vector<GameInfo>& Games() {
    static const std::vector<GameInfo> games = [] {
        std::vector<GameInfo> list;
#ifdef LANARCADE_HAS_TICTAC
        list.push_back({"tictac", "Tic-tac-toe", "Two players, three in a row wins.",
                        TicTac::BuildTicTacScene});
#endif
#ifdef LANARCADE_HAS_CUBES
        list.push_back({"cubes", "Cube demo", "Drive a cube; every device sees every cube.",
                        BasicDemo::BuildCubeScene});
#endif
#ifdef LANARCADE_HAS_PING
        list.push_back({"ping", "Ping demo", "Host a server and ping it: checks the network.",
                        PingDemo::BuildPingScene});
#endif
        return list;
    }();
    return games;
}

const GameInfo* FindGame(const std::string& id) {
    for (const GameInfo& g : Games())
        if (g.id == id) return &g;
    return nullptr;
}

}  // namespace lanarcade
