#include "ping/PingServer.h"

#include "GameObject.h"
#include "SingleInstance.h"
#include "UtilsClass.h"
#include "log/Log.h"
#include "ping/PingCanvasManager.h"
#include "ping/PingMessages.h"

namespace PingServerModule {

engine::Ref<PingServer> PingServer::instance;

void PingServer::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    pongMessage_.assign(PingMessages::kPong)
        .append(1, UDPEvent::Delimiter)
        .append(PingMessages::kPongText);
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error("PingServer on " + gameObject().name +
                           ": no UDPComponent on the object");
        return;
    }
    // The endpoint's handler table may outlive this component, so the handler holds a handle.
    udpClient->On(std::string(PingMessages::kPing),
                  [self = engine::Ref<PingServer>(this)](const UDPEvent& event) {
                      if (self) self->OnReceivePing(event);
                  });
}

void PingServer::CreateServer() {
    if (!udpClient) return;
    udpClient->StartServer();
    if (!udpClient->serverRunning) return;
    if (PingCanvasManager* canvas = PingCanvasManager::instance.get())
        canvas->SetStatusText("------- server is running -------");
}

std::string PingServer::generateID() const {
    return UtilsClass::generateID();
}

void PingServer::OnReceivePing(const UDPEvent& event) {
    engine::Log::Info("receive ping from game client");
    if (!udpClient) return;
    if (event.anyIP.IsEmpty()) {
        engine::Log::Info("[PING] dropped: a PING without a sender cannot be answered");
        return;
    }
    udpClient->EmitToClient(std::string_view(pongMessage_), event.anyIP);
    engine::Log::Info("[INFO] PONG message sended to connected player");
}

}  // namespace PingServerModule
