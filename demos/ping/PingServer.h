#pragma once
// The server side of the ping demo: answers every PING with a PONG to its sender. It only acts
// once the host button has opened the endpoint's server half.
#include <string>

#include "Component.h"
#include "Ref.h"
#include "UDPComponent.h"
#include "UDPEvent.h"

namespace PingServerModule {

class PingServer : public engine::Component {
  public:
    static engine::Ref<PingServer> instance;

    /// The scene's endpoint, on this component's own object.
    engine::Ref<UDPComponent> udpClient;

    void Awake() override;

    /// The host button: opens the server half and says so on the status line.
    void CreateServer();
    /// A long id.
    std::string generateID() const;

    void OnReceivePing(const UDPEvent& event);
};

}  // namespace PingServerModule
