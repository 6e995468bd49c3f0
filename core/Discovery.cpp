#include "Discovery.h"

#include <utility>

#include "DiscoveryMessages.h"
#include "GameTag.h"
#include "UDPComponent.h"

Discovery::Discovery(bool& serverFound, bool& waitingSearch, float intervalSeconds,
                     std::function<void()> ping, std::string_view gameTag, std::string_view logTag)
    : serverFound_(serverFound),
      waitingSearch_(waitingSearch),
      intervalSeconds_(intervalSeconds),
      ping_(std::move(ping)),
      gameTag_(gameTag),
      drops_(logTag) {}

void Discovery::Tick(engine::Component& owner) {
    if (!serverFound_) StartStep(owner);
}

void Discovery::StartStep(engine::Component& owner) {
    // A step that would end at once is not started at all: no routine is made each frame.
    if (waitingSearch_) return;
    owner.StartCoroutine(Step());
}

// The routine belongs to the owner, and this helper is a member of the owner, so `this`
// outlives every step.
engine::Routine Discovery::Step() {
    if (waitingSearch_) co_return;
    // Set before the ping and the wait, so that StartStep calls in the following frames turn back.
    waitingSearch_ = true;
    ++pingsSent_;
    if (ping_) ping_();
    co_await engine::WaitForSeconds{intervalSeconds_};
    waitingSearch_ = false;
    if (afterWait) afterWait();
}

bool Discovery::OnPong(const UDPEvent& event) {
    if (!GameTag::IsForGame(event, DiscoveryMessages::kPong, gameTag_)) {
        drops_.Drop(DiscoveryMessages::kPong.name, event.receivedFrom,
                    "a server of another game (\"" +
                        DropLog::Quote(*GameTag::TagOf(event, DiscoveryMessages::kPong)) + "\")");
        return false;
    }
    // A later PONG of the same game still returns true but cannot move the address to another
    // server.
    if (!serverFound_) server_ = event.receivedFrom;
    serverFound_ = true;
    return true;
}

void Discovery::BindEndpoint(UDPComponent& udp) {
    udp_ = &udp;
}

bool Discovery::IsFromServer(const UDPEvent& event) const {
    if (serverFound_ && event.receivedFrom == server_) return true;
    // This stays null until BindEndpoint is called; then only the server found counts.
    const UDPComponent* udp = udp_.get();
    return udp != nullptr && udp->IsOwnServer(event.receivedFrom);
}

bool Discovery::Accept(const UDPEvent& event, const MessageKind& kind) {
    // The sender is checked before the fields, so a stranger's event is logged as such even when
    // it is malformed too.
    if (!IsFromServer(event)) {
        drops_.Drop(kind.name, event.receivedFrom,
                    serverFound_ ? "not the server found, " + server_.ToString()
                                 : std::string("no server found yet"));
        return false;
    }
    if (!Wire::HasFields(event, kind)) {
        drops_.Drop(kind.name, event.receivedFrom, Wire::FieldCountProblem(event, kind));
        return false;
    }
    return true;
}

void Discovery::Restart() {
    // waitingSearch_ is left alone: a wait under way runs out before the next ping leaves.
    serverFound_ = false;
    server_ = {};
}

void Discovery::Follow(const IPEndPoint& server) {
    server_ = server;
    serverFound_ = true;
}

void Discovery::SendPing(UDPComponent& udp) const {
    ::SendPing(udp, gameTag_);
}

void Discovery::SendJoin(UDPComponent& udp, const MessageKind& kind, std::string_view fields,
                         bool inCopies) {
    fields_.assign(fields).append(1, UDPEvent::Delimiter).append(gameTag_);
    if (inCopies) {
        udp.EmitToServerRepeated(kind.name, fields_);
    } else {
        udp.EmitToServer(kind.name, fields_);
    }
}
