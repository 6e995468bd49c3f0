#include "GameClient.h"

#include "GameServer.h"
#include "Time.h"
#include "UDPComponent.h"
#include "UtilsClass.h"
#include "log/Log.h"

GameClient::GameClient(bool& serverFound, bool& waitingSearch, float intervalSeconds,
                       std::function<void()> ping, std::string_view gameTag,
                       std::string_view logTag)
    : discovery_(serverFound, waitingSearch, intervalSeconds, std::move(ping), gameTag, logTag),
      random_(std::random_device{}()),
      logTag_(logTag) {}

UDPComponent* GameClient::Attach(engine::Component& owner) {
    UDPComponent* udp = OwnEndpoint(owner, logTag_);
    if (udp) discovery_.BindEndpoint(*udp);
    return udp;
}

bool GameClient::Connect(UDPComponent& udp, int serverPort, int firstPort, int lastPort) {
    if (udp.GetServerIP().empty()) return false;
    std::uniform_int_distribution<int> ports(firstPort, lastPort);
    udp.connect(udp.GetServerIP(), serverPort, ports(random_));
    return true;
}

void GameClient::Drop(std::string_view what, const UDPEvent& event, std::string_view reason) {
    discovery_.drops().Drop(what, event.receivedFrom, reason);
}

void LogApplicationEnding() {
    engine::Log::Info(
        "Application ending after " +
        UtilsClass::FloatToString(static_cast<float>(engine::Time::realtimeSinceStartup())) +
        " seconds");
}

void LeaveOnQuit(UDPComponent* udp, const std::function<void()>& emitDisconnect) {
    LogApplicationEnding();
    if (!udp) return;
    udp->SendPendingCopiesNow();  // a one-off message just sent still reaches the peer
    emitDisconnect();
    udp->disconnect();
}
