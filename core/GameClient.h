#pragma once
// What every game's network manager does alike with its endpoint: it finds the server through
// a Discovery, takes the endpoint on its own object, opens the client half from a random client
// port, logs each datagram it drops in its own tag, and says goodbye the same way on quit.
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "Component.h"
#include "Discovery.h"
#include "UDPEvent.h"

class UDPComponent;

class GameClient {
  public:
    /// The arguments are the Discovery's: the manager's own flags, its PING, its game's tag and
    /// the tag that starts its lines ("[TicTacNetworkManager] ").
    GameClient(bool& serverFound, bool& waitingSearch, float intervalSeconds,
               std::function<void()> ping, std::string_view gameTag, std::string_view logTag);

    /// The endpoint on the owner's own object, with discovery bound to it; null with one error
    /// line naming the object when there is none.
    UDPComponent* Attach(engine::Component& owner);
    /// Opens the client half towards `serverPort` from a client port drawn from
    /// [firstPort, lastPort]. False when the device had no network at creation: the client half
    /// then stays closed for the life of the manager.
    bool Connect(UDPComponent& udp, int serverPort, int firstPort, int lastPort);
    /// One drop line for a message from the network, in the manager's tag.
    void Drop(std::string_view what, const UDPEvent& event, std::string_view reason);

    Discovery& discovery() { return discovery_; }
    const Discovery& discovery() const { return discovery_; }
    std::mt19937& random() { return random_; }

  private:
    Discovery discovery_;
    std::mt19937 random_;
    std::string logTag_;
};

/// "Application ending after <seconds> seconds", the line every manager writes on quit.
void LogApplicationEnding();

/// The quit of a manager that tells the server it leaves: the line above, then the leave
/// message (`emitDisconnect`) and the closing of the endpoint, when there is one; copies of a
/// one-off message still due go out first.
void LeaveOnQuit(UDPComponent* udp, const std::function<void()>& emitDisconnect);
