#pragma once
// How a game client finds its server and then listens only to it. While no server is known,
// one PING leaves per interval, whatever the frame rate. The first PONG of this game in a
// search ends it and names the server; from then on game messages count only when they come
// from that server. The manager keeps `serverFound` and `waitingSearch` as its own fields
// (others read them by name), and this helper works on them through references.
#include <functional>
#include <string>
#include <string_view>

#include "Component.h"
#include "Coroutine.h"
#include "DropLog.h"
#include "IPEndPoint.h"
#include "Ref.h"
#include "UDPEvent.h"
#include "WireMessage.h"

class UDPComponent;

class Discovery {
  public:
    /// `ping` sends one PING (the manager's EmitPing); `intervalSeconds` is the scaled time a
    /// discovery step waits before the next one may start; `gameTag` is this game's tag and
    /// `logTag` starts the manager's drop lines ("[TicTacNetworkManager] ").
    Discovery(bool& serverFound, bool& waitingSearch, float intervalSeconds,
              std::function<void()> ping, std::string_view gameTag, std::string_view logTag);
    Discovery(const Discovery&) = delete;
    Discovery& operator=(const Discovery&) = delete;

    /// The manager's endpoint: when this device hosts, its own server counts as found too
    /// (its answers may come before its own PONG does).
    void BindEndpoint(UDPComponent& udp);

    /// Runs after each step's wait, once `waitingSearch` is clear again (the cube demo hosts
    /// from here when nobody answered). Optional.
    std::function<void()> afterWait;

    /// Call each frame from the owner's Update: while no server is known, starts a step.
    void Tick(engine::Component& owner);
    /// Starts one step on the owner unless one is under way (managers that keep pinging
    /// during a game call this directly).
    void StartStep(engine::Component& owner);

    /// A PONG arrived: true when it answers for this game. The first one of a search names
    /// the server; another game's PONG changes nothing (one drop line).
    bool OnPong(const UDPEvent& event);
    /// Whether a server message may act: it comes from the server found (or this device's
    /// own server half) and carries every field of its kind; otherwise one drop line.
    bool Accept(const UDPEvent& event, const MessageKind& kind);
    /// Whether the event comes from the server found or this device's own server half.
    bool IsFromServer(const UDPEvent& event) const;
    /// Forgets the server; the search starts again at the next Tick.
    void Restart();
    /// Takes `server` as the server found (a device that stops hosting joins another).
    void Follow(const IPEndPoint& server);

    /// Sends this game's PING from the client half.
    void SendPing(UDPComponent& udp) const;
    /// Sends a join message (its fields joined by ':') with this game's tag after them; in
    /// copies (UDPComponent::EmitToServerRepeated) for a server that takes them as one join.
    void SendJoin(UDPComponent& udp, const MessageKind& kind, std::string_view fields,
                  bool inCopies = false);

    /// The server found in this search (empty before).
    const IPEndPoint& server() const { return server_; }
    std::string_view gameTag() const { return gameTag_; }
    float intervalSeconds() const { return intervalSeconds_; }
    /// PINGs sent so far.
    int pingsSent() const { return pingsSent_; }
    DropLog& drops() { return drops_; }

  private:
    engine::Routine Step();

    bool& serverFound_;
    bool& waitingSearch_;
    float intervalSeconds_;
    std::function<void()> ping_;
    std::string gameTag_;
    IPEndPoint server_;
    engine::Ref<UDPComponent> udp_;
    DropLog drops_;
    std::string fields_;  // a join's field text, reused
    int pingsSent_ = 0;
};
