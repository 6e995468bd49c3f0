#include "ping/PingServer.h"

#include "DiscoveryMessages.h"
#include "GameObject.h"
#include "HandlerBinding.h"
#include "LogSummer.h"
#include "SingleInstance.h"
#include "UtilsClass.h"
#include "log/Log.h"
#include "ping/PingCanvasManager.h"
#include "ping/PingMessages.h"

namespace PingServerModule {

engine::Ref<PingServer> PingServer::instance;

void PingServer::Awake() {
    // A second instance leaves before registering, so one PING is not answered twice.
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error("PingServer on " + gameObject().name +
                           ": no UDPComponent on the object");
        return;
    }
    // The endpoint's handler table may outlive this component, so the handler holds a handle.
    udpClient->On(std::string(PingMessages::kPing.name),
                  BindHandler(*this, &PingServer::OnReceivePing));
}

void PingServer::CreateServer() {
    if (!udpClient) return;
    udpClient->StartServer();
    if (!udpClient->serverRunning) return;
    if (PingCanvasManager* canvas = PingCanvasManager::instance.get()) {
        canvas->SetStatusText("------- server is running -------");
        canvas->DisableCreateServer();
    }
}

std::string PingServer::generateID() const {
    return UtilsClass::generateID();
}

void PingServer::OnReceivePing(const UDPEvent& event) {
    if (!udpClient) return;  // the handler lives in the endpoint's table: only a direct call
    // The tag lets AnswerPing tell this demo's pings from those of other games on the same
    // network.
    switch (AnswerPing(*udpClient, event, PingMessages::kGameTag)) {
        case PingAnswer::Answered:
            break;
        case PingAnswer::NoSender:
            LogSummer::Repeat("[PING] dropped: a PING without a sender cannot be answered");
            break;
        case PingAnswer::OtherGame:
            LogSummer::Repeat("[PING] dropped: a PING of another game from " +
                              event.anyIP.ToString());
            break;
    }
}

}  // namespace PingServerModule
