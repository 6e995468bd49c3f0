#include "GameServer.h"

#include <string>

#include "DiscoveryMessages.h"
#include "GameObject.h"
#include "GameTag.h"
#include "UDPComponent.h"
#include "log/Log.h"

bool OpenGameServer(UDPComponent& udp) {
    udp.StartServer();
    if (!udp.serverRunning) return false;
    engine::Log::Info("UDP Server listening on IP " + udp.GetIP() + " and port " +
                      std::to_string(udp.serverPort));
    engine::Log::Info("------- server is running -------");
    return true;
}

UDPComponent* OwnEndpoint(engine::Component& owner, std::string_view logTag) {
    UDPComponent* udp = owner.GetComponent<UDPComponent>();
    if (!udp) {
        engine::Log::Error(std::string(logTag) + "needs a UDPComponent on its own object " +
                           owner.gameObject().name);
    }
    return udp;
}

void AnswerPingOrDrop(UDPComponent& udp, const UDPEvent& event, std::string_view gameTag,
                      DropLog& drops) {
    const std::string_view what = DiscoveryMessages::kPing.name;
    switch (AnswerPing(udp, event, gameTag)) {
        case PingAnswer::Answered:
            break;
        case PingAnswer::NoSender:
            drops.Drop(what, event.anyIP, "no sender to answer");
            break;
        case PingAnswer::OtherGame:
            drops.Drop(what, event.anyIP, "a PING of another game", DropKind::Refused);
            break;
    }
}

std::optional<JoinProblem> JoinProblemOf(const UDPEvent& event, const MessageKind& join,
                                         std::size_t idField, std::string_view gameTag) {
    if (!Wire::HasFields(event, join)) return JoinProblem{Wire::FieldCountProblem(event, join)};
    if (event.pack[idField].empty()) return JoinProblem{"the player id is empty"};
    if (!GameTag::IsForGame(event, join, gameTag))
        return JoinProblem{"a join to another game", DropKind::Refused};
    if (event.anyIP.IsEmpty()) return JoinProblem{"no sender to record"};
    return std::nullopt;
}
