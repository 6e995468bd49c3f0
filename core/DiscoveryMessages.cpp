/*
 * Builds and sends the two discovery messages. AnswerPing lets a PING through two checks before it
 * builds a reply, and its result tells the caller which one stopped it.
 */
#include "DiscoveryMessages.h"

#include <string>

#include "GameTag.h"
#include "LogSummer.h"
#include "UDPComponent.h"
#include "log/Log.h"

PingAnswer AnswerPing(UDPComponent& udp, const UDPEvent& event, std::string_view gameTag) {
    LogSummer::Repeat("receive ping from game client");
    // Checked first, so a PING with neither a sender nor a matching tag counts as NoSender.
    if (event.anyIP.IsEmpty()) return PingAnswer::NoSender;
    if (!GameTag::IsForGame(event, DiscoveryMessages::kPing, gameTag)) return PingAnswer::OtherGame;
    thread_local std::string pong;  // a PING flood answers without allocating
    Wire::BuildMessage(pong, DiscoveryMessages::kPong, DiscoveryMessages::kPongText, gameTag);
    udp.EmitToClient(std::string_view(pong), event.anyIP);
    LogSummer::Repeat("[INFO] PONG message sended to connected player");
    return PingAnswer::Answered;
}

void SendPing(UDPComponent& udp, std::string_view gameTag) {
    std::string fields;
    Wire::BuildFields(fields, DiscoveryMessages::kPingText, gameTag);
    udp.EmitToServer(DiscoveryMessages::kPing.name, fields);
}
