#include "UDPComponent.h"

#include <exception>
#include <utility>

UDPComponent::UDPComponent() : networkSettings(NetworkSettings::ProcessDefault()) {}

UDPComponent::~UDPComponent() {
    CloseServer();
    disconnect();
}

void UDPComponent::On(const std::string& callbackName, Handler handler) {
    handlers.On(callbackName, std::move(handler));
}

void UDPComponent::Enqueue(UDPEvent& event, std::size_t datagramSize) {
    if (eventQueue.PushAndRefill(event, datagramSize)) return;
    if (!overflowReported_.exchange(true)) {
        engine::Log::Info("event queue full with " + std::to_string(eventQueue.Size()) +
                          " messages: dropping datagrams until the next frame");
    }
}

void UDPComponent::Update() {
    eventQueue.TakeAll(dispatching_);
    overflowReported_ = false;
    for (const UDPEvent& event : dispatching_) handlers.Dispatch(event);
    eventQueue.Recycle(dispatching_);
}

void UDPComponent::OnDestroy() {
    disconnect();
}

void UDPComponent::OnApplicationQuit() {
    if (udpServer) {
        // Taken out first: a step runs once, even if it quits the endpoint again.
        const std::vector<std::function<void()>> steps = std::exchange(beforeServerCloses_, {});
        for (const auto& step : steps) {
            // A failing step must not keep the server half open.
            try {
                step();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("a step before the server half closed failed: ") +
                                   e.what());
            } catch (...) {
                engine::Log::Error("a step before the server half closed failed");
            }
        }
    }
    CloseServer();
    disconnect();
}

void UDPComponent::BeforeServerCloses(std::function<void()> step) {
    beforeServerCloses_.push_back(std::move(step));
}

std::string UDPComponent::GetServerStatus() const {
    switch (udpServerState.load()) {
        case UDPServerState::DISCONNECTED:
            return "DISCONNECTED";
        case UDPServerState::CONNECTED:
            return "CONNECTED";
        case UDPServerState::ERROR:
            return "ERROR";
        case UDPServerState::SENDING_MESSAGE:
            return "SENDING_MESSAGE";
    }
    return "";
}

const LocalNetwork& UDPComponent::localNetwork() const {
    return localNetwork_.Get(networkSettings.interfaceSelector);
}

std::string UDPComponent::GetIP() const {
    const std::optional<std::uint32_t> broadcast = localNetwork().Broadcast();
    return broadcast ? IPv4Text(*broadcast) : std::string();
}

bool UDPComponent::IsOwnClient(const IPEndPoint& sender) const {
    if (sender.IsEmpty() || sender.port != clientPort) return false;
    return localNetwork().IsOwnAddress(sender.address);
}

bool UDPComponent::IsOwnServer(const IPEndPoint& sender) const {
    if (!serverRunning || sender.IsEmpty() || sender.port != serverPort) return false;
    return localNetwork().IsOwnAddress(sender.address);
}

std::string UDPComponent::GetServerIP() {
    serverIP.clear();
    const std::string broadcast = GetIP();
    noNetwork = broadcast.empty();
    serverIP = broadcast;
    return broadcast;
}
