#pragma once
// Runs one game server as its host does: a headless world holding the server's object (the
// endpoint and the server), the server half open on a port of the system's choice, and each
// input's datagrams taken on the server half's receive path and dispatched by frames of the
// world. After every frame the invariants are checked (RecordChecks.h and the server's own); a
// broken one aborts with a line saying what broke, which libFuzzer reports with the input.
//
// The world lives across inputs. Each input starts and ends with an empty player table, and the
// scene is built again every kInputsPerScene inputs (and whenever an input ends the game), so
// nothing the server or the endpoint keeps can grow from input to input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "Ref.h"
#include "ServerTarget.h"
#include "UDPComponent.h"
#include "World.h"

namespace serverfuzz {

class ServerHarness {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kInputsPerScene = 1000;
    /// Frames that may pass, with nothing new arriving, until every queued datagram ran.
    static constexpr int kMaxDrainFrames = 1000;

    explicit ServerHarness(const ServerTarget& target);
    ~ServerHarness();
    ServerHarness(const ServerHarness&) = delete;
    ServerHarness& operator=(const ServerHarness&) = delete;

    void Run(std::span<const std::uint8_t> input);

  private:
    void BuildScene();
    /// The application-quit steps (the host's last messages, sockets closed), then no scene.
    void EndGame();
    void Take(const Control& control, std::span<const std::uint8_t> bytes);
    void RunFrame();
    /// Frames until the queue is empty.
    void Drain();
    void CheckAfterFrame(std::size_t pendingBefore);
    [[noreturn]] void Fail(std::string_view what) const;

    const ServerTarget& target_;
    std::unique_ptr<engine::World> world_;
    engine::Ref<UDPComponent> udp_;
    engine::Ref<engine::Component> server_;
    std::vector<RecordView> records_;   // after the last frame
    std::vector<RecordView> previous_;  // before it
    std::vector<std::uint8_t> stretched_;
    int inputsOnScene_ = 0;
};

}  // namespace serverfuzz
