#pragma once
// One device's whole tic-tac-toe scene over loopback, with the server played by the test:
// messages from "the server" are handed to the manager's handlers as the client half would,
// and what the device sends by broadcast lands on a wire socket that stands in for the server.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "TicTacTestSupport.h"
#include "UDPComponent.h"
#include "World.h"
#include "WorldReading.h"
#include "audio/AudioOutput.h"
#include "automation/Probe.h"
#include "log/Log.h"
#include "render/Picture.h"
#include "tictac/BoardManager.h"
#include "tictac/TicTacCanvasManager.h"
#include "tictac/TicTacNetworkManager.h"
#include "tictac/TicTacScene.h"
#include "ui/UiSystem.h"

namespace tictactest {

/// Where "the server" answers from.
inline const IPEndPoint kServer{kLoopback, 45310};

class TicTacDeviceTest : public ::testing::Test {
  protected:
    explicit TicTacDeviceTest(std::string interfaceSelector = "lo")
        : network_(std::move(interfaceSelector)) {
        engine::Log::SetQuiet(true);
        world.BeginBuild();
        TicTac::BuildTicTacScene(world);
        manager = world.FindObjectOfType<TicTac::TicTacNetworkManager>();
        manager->serverPort = serverInbox.port();
        world.EndBuild();
        world.Frame(testsupport::kFrame);
        board = TicTac::BoardManager::instance.get();
        screens = TicTac::TicTacCanvasManager::instance.get();
    }
    ~TicTacDeviceTest() override { engine::Log::SetQuiet(false); }

    UDPComponent& Endpoint() const { return *manager->udpClient; }

    /// Waits for the client half, then answers the discovery as a server would.
    void FindServer() {
        ASSERT_TRUE(testsupport::FrameUntil(
            world, [&] { return Endpoint().udpSocketState == UDPSocketState::CONNECTED; }));
        Deliver("PONG:pong!!!:tictac");
    }

    /// Hands a server message to the manager's handler for its name.
    void Deliver(std::string_view text, const IPEndPoint& from = kServer) {
        const UDPEvent event = FromServer(text, from);
        const std::string_view name = event.name;
        if (name == "PONG") manager->OnPrintPongMsg(event);
        if (name == "JOIN_SUCCESS") manager->OnJoinGame(event);
        if (name == "START_GAME") manager->OnStartGame(event);
        if (name == "UPDATE_BOARD") manager->OnUpdateBoard(event);
        if (name == "GAME_OVER") manager->OnGameOver(event);
        if (name == "USER_DISCONNECTED") manager->OnUserDisconnected(event);
    }

    /// Found the server, joined, and the game started with this device as O or X.
    void StartAs(TicTac::PlayerType type) {
        FindServer();
        manager->myId = "me";
        if (type == TicTac::PlayerType::SQUARE) Deliver("JOIN_SUCCESS:player joined!");
        Deliver("START_GAME:starting game for 2 players connected!");
    }

    /// Sets the marks of the loaded board, row by row: 'o', 'x' or '.' per cell.
    void Arrange(std::string_view marks) {
        ASSERT_EQ(marks.size(), 9u);
        for (int k = 0; k < 9; ++k) {
            TicTac::Tile* tile = board->TileAt(k / 3, k % 3);
            ASSERT_NE(tile, nullptr) << "the board is not loaded";
            const char mark = marks[static_cast<std::size_t>(k)];
            tile->SetTileType(mark == 'o' ? "square" : mark == 'x' ? "x" : "none");
            tile->gameObject().GetComponent<engine::Image>()->picture =
                mark == 'o'   ? board->spriteSquareTilePref
                : mark == 'x' ? board->spriteXTilePref
                              : board->spriteEmptyTilePref;
        }
    }

    void ClickCell(int row, int column) {
        testsupport::ClickAt(world, "tile_" + std::to_string(row) + "_" + std::to_string(column));
    }

    /// The next thing this device sent to the server, discovery pings aside.
    std::string NextSent(std::chrono::milliseconds limit = kWaitLimit) {
        const std::optional<Delivery> next = serverInbox.NextExcept("PING", limit);
        return next ? next->text : std::string("(nothing)");
    }

    bool Shown(std::string_view name) const { return testsupport::ShownIn(world, name); }
    std::string Text(std::string_view name) const { return testsupport::TextIn(world, name); }
    int Plays(const std::string& clip) { return world.audio().playCount(clip); }
    /// A named value as scenarios read it.
    static std::string Value(std::string_view name) {
        return engine::Probe::Get(name).value_or("(not published)");
    }

    LoopbackNetwork network_;
    engine::LogCapture log;
    engine::World world;
    Wire serverInbox;
    TicTac::TicTacNetworkManager* manager = nullptr;
    TicTac::BoardManager* board = nullptr;
    TicTac::TicTacCanvasManager* screens = nullptr;
};

}  // namespace tictactest
