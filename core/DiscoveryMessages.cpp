#include "DiscoveryMessages.h"

#include "UDPComponent.h"
#include "log/Log.h"

bool AnswerPing(UDPComponent& udp, const UDPEvent& event) {
    engine::Log::Info("receive ping from game client");
    if (event.anyIP.IsEmpty()) return false;
    udp.EmitToClient(DiscoveryMessages::kPongMessage, event.anyIP);
    engine::Log::Info("[INFO] PONG message sended to connected player");
    return true;
}
