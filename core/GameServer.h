#pragma once
// What every game server does alike when its create-server control is pressed, and the checks
// every join passes before the player table is asked.
#include <optional>
#include <string>
#include <string_view>

#include "DropLog.h"
#include "UDPEvent.h"
#include "WireMessage.h"

class UDPComponent;

namespace engine {
class Component;
}

/// Opens the server half and writes the start-up lines "UDP Server listening on IP <address>
/// and port <port>" and "------- server is running -------". False when it did not open
/// (the endpoint's error line says why).
bool OpenGameServer(UDPComponent& udp);

/// The endpoint on the owner's own object; null, with the error line "<logTag>needs a
/// UDPComponent on its own object <name>", when there is none.
UDPComponent* OwnEndpoint(engine::Component& owner, std::string_view logTag);

/// A game server's PING handler: AnswerPing, and one drop line in `drops` for a PING it could
/// not answer (no sender) or would not (another game's).
void AnswerPingOrDrop(UDPComponent& udp, const UDPEvent& event, std::string_view gameTag,
                      DropLog& drops);

/// Why a JOIN_GAME is dropped before its standing in the table counts.
struct JoinProblem {
    std::string reason;
    DropKind kind = DropKind::Malformed;
};

/// A join must carry its fields and a non-empty id, be meant for `gameTag` (or untagged) and
/// have a sender to record; nullopt when it does.
std::optional<JoinProblem> JoinProblemOf(const UDPEvent& event, const MessageKind& join,
                                         std::size_t idField, std::string_view gameTag);
