#pragma once
// The client side of the ping demo: opens the client half when created and, on request,
// pings the server that runs on this same device.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Component.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"

class PingNetworkManager : public engine::Component {
  public:
    static engine::Ref<PingNetworkManager> instance;

    /// The scene's endpoint, on this component's own object.
    engine::Ref<UDPComponent> udpClient;
    int serverPort = 3310;
    int clientPort = 3000;

    void Awake() override;
    void OnApplicationQuit() override;

    /// Opens the client half, unless the device has no network.
    void ConnectToUDPServer();
    /// The ping button: only the device that runs the server pings it.
    void EmitPing();
    void OnPrintPongMsg(const UDPEvent& event);
    /// A short id.
    std::string generateID() const;

    /// Kept for callers that want the device's addresses; this class alone fills it.
    const std::vector<std::string>& localAddresses() const { return _localAddresses; }

    /// A PING unanswered for this long counts as lost: no later PONG is timed from it.
    static constexpr double kPongWaitSeconds = 2.0;
    /// At most this many PINGs wait for their PONG; older ones are forgotten.
    static constexpr std::size_t kMaxPingsInFlight = 16;

  private:
    /// The round trip of the PONG that arrived now, answering the oldest PING still waiting
    /// (each server answers in order); none when no PING waits.
    std::optional<double> TakeRoundTrip();

    std::vector<std::string> _localAddresses;
    std::deque<double> pingsSentAt_;  // engine clock, oldest first
};
