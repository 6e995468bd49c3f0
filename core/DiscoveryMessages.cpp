#include "DiscoveryMessages.h"

#include <string>

#include "GameTag.h"
#include "UDPComponent.h"
#include "log/Log.h"

PingAnswer AnswerPing(UDPComponent& udp, const UDPEvent& event, std::string_view gameTag) {
    engine::Log::Info("receive ping from game client");
    if (event.anyIP.IsEmpty()) return PingAnswer::NoSender;
    if (!GameTag::IsForGame(event, DiscoveryMessages::kPing, gameTag)) return PingAnswer::OtherGame;
    std::string pong;
    Wire::BuildMessage(pong, DiscoveryMessages::kPong, DiscoveryMessages::kPongText, gameTag);
    udp.EmitToClient(std::string_view(pong), event.anyIP);
    engine::Log::Info("[INFO] PONG message sended to connected player");
    return PingAnswer::Answered;
}

void SendPing(UDPComponent& udp, std::string_view gameTag) {
    std::string fields;
    Wire::BuildFields(fields, DiscoveryMessages::kPingText, gameTag);
    udp.EmitToServer(DiscoveryMessages::kPing.name, fields);
}
