/*
 * Starts the endpoint's server half and reads its running flag afterwards, so both start-up lines
 * appear only once it is open.
 */
#include "GameServer.h"

#include <string>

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
