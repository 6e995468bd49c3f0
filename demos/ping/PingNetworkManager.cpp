#include "ping/PingNetworkManager.h"

#include "GameClient.h"
#include "GameObject.h"
#include "HandlerBinding.h"
#include "SingleInstance.h"
#include "Time.h"
#include "UtilsClass.h"
#include "log/Log.h"
#include "ping/PingCanvasManager.h"
#include "ping/PingMessages.h"

engine::Ref<PingNetworkManager> PingNetworkManager::instance;

namespace {

void ShowAlert(const std::string& text) {
    // The screen is looked up for each message, so a scene without one still leaves the text in
    // the log.
    if (PingCanvasManager* canvas = PingCanvasManager::instance.get()) {
        canvas->ShowAlertDialog(text);
    } else {
        engine::Log::Info("[PING] no screen to show: " + text);
    }
}

}  // namespace

void PingNetworkManager::Awake() {
    // A second instance stops here with udpClient unset, so it neither connects nor registers a
    // handler.
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    udpClient = GetComponent<UDPComponent>();
    if (!udpClient) {
        engine::Log::Error("PingNetworkManager on " + gameObject().name +
                           ": no UDPComponent on the object");
        return;
    }
    ConnectToUDPServer();
}

void PingNetworkManager::ConnectToUDPServer() {
    if (!udpClient) return;
    // No network: the client half stays closed for the life of the scene.
    if (udpClient->GetServerIP().empty()) return;
    udpClient->connect(udpClient->GetServerIP(), serverPort, clientPort);
    // The endpoint's handler table may outlive this component, so the handler holds a handle.
    udpClient->On(std::string(PingMessages::kPong.name),
                  BindHandler(*this, &PingNetworkManager::OnPrintPongMsg));
}

void PingNetworkManager::EmitPing() {
    if (!udpClient || !udpClient->serverRunning) {
        ShowAlert("please start the server");
        return;
    }
    SendPing(*udpClient, PingMessages::kGameTag);
    if (pingsSentAt_.size() == kMaxPingsInFlight) pingsSentAt_.pop_front();
    pingsSentAt_.push_back(engine::Time::realtimeSinceStartup());
}

std::optional<double> PingNetworkManager::TakeRoundTrip() {
    const double now = engine::Time::realtimeSinceStartup();
    while (!pingsSentAt_.empty() && now - pingsSentAt_.front() > kPongWaitSeconds)
        pingsSentAt_.pop_front();
    if (pingsSentAt_.empty()) return std::nullopt;
    const double sentAt = pingsSentAt_.front();
    pingsSentAt_.pop_front();
    return now - sentAt;
}

void PingNetworkManager::OnPrintPongMsg(const UDPEvent& event) {
    if (event.pack.size() <= PingMessages::kTextField) {
        engine::Log::Info("[PING] dropped a PONG without its text: \"" + event.ToString() + "\"");
        return;
    }
    engine::Log::Info("Receive pong from server");
    const std::optional<double> roundTrip = TakeRoundTrip();
    PingCanvasManager* canvas = PingCanvasManager::instance.get();
    if (roundTrip && canvas) canvas->ShowRoundTrip(*roundTrip);
    ShowAlert("Receive " + event.pack[PingMessages::kTextField] + " from server");
}

std::string PingNetworkManager::generateID() const {
    return UtilsClass::generateShortID();
}

void PingNetworkManager::OnApplicationQuit() {
    LogApplicationEnding();
    if (udpClient) udpClient->disconnect();
}
