#include "GameServer.h"

#include <string>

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

std::optional<JoinProblem> JoinProblemOf(const UDPEvent& event, const MessageKind& join,
                                         std::size_t idField, std::string_view gameTag) {
    if (!Wire::HasFields(event, join)) return JoinProblem{Wire::FieldCountProblem(event, join)};
    if (event.pack[idField].empty()) return JoinProblem{"the player id is empty"};
    if (!GameTag::IsForGame(event, join, gameTag))
        return JoinProblem{"a join to another game", DropKind::Refused};
    if (event.anyIP.IsEmpty()) return JoinProblem{"no sender to record"};
    return std::nullopt;
}
