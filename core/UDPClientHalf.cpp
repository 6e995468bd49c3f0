// The client half of UDPComponent: one listener thread that binds the client socket and
// queues every non-empty datagram, and the sends to the server port.
#include <memory>

#include "TextEncoding.h"
#include "UDPComponent.h"
#include "WifiAddress.h"

namespace {

// Checked before the ports are cast to uint16_t, where 65536 would silently become 0, the value
// that lets the system choose.
bool IsPort(int port) {
    return port >= 0 && port <= 65535;
}

// Address 0 listens on every interface. The broadcast option is needed because EmitToServer sends
// through this same socket, to a broadcast address when the settings name no server, and the
// system refuses that without it.
UdpSocket BindClientSocket(int port) {
    return UdpSocket::Bind({0, static_cast<std::uint16_t>(port)},
                           {.reuseAddress = true, .broadcast = true});
}

}  // namespace

void UDPComponent::connect(const std::string& address, int newServerPort, int newClientPort) {
    if (!IsPort(newServerPort) || !IsPort(newClientPort)) {
        engine::Log::Error("connect: ports must be 0 to 65535, not server port " +
                           std::to_string(newServerPort) + " and client port " +
                           std::to_string(newClientPort));
        return;
    }
    // The running listener still uses udpClient and the old port, so it is ended before either
    // changes.
    if (tListenner.running()) disconnect();
    serverURL = address;
    serverPort = newServerPort;
    clientPort = newClientPort;
    std::optional<UdpSocket> chosen;
    if (newClientPort == 0) {
        // Port 0 lets the system choose (tests); the choice is known here, before any send
        // needs it, and such a bind cannot find its port taken.
        try {
            chosen = BindClientSocket(0);
            clientPort = chosen->LocalPort();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("client half: ") + e.what());
            return;
        }
    }
    // For a nonzero port `chosen` is still empty: the listener thread does the binding, so a
    // failure there is logged after connect may have returned.
    StartClientListener(static_cast<std::uint16_t>(clientPort), std::move(chosen));
}

void UDPComponent::StartClientListener(std::uint16_t port, std::optional<UdpSocket> bound) {
    // The shared pointer keeps this lambda copyable even though the socket it carries is handed
    // over by move.
    auto open = [this, port, bound = std::make_shared<std::optional<UdpSocket>>(std::move(bound))]()
        -> const UdpSocket* {
        std::lock_guard lock(udpClientLock);
        // EmitToServer may have opened a socket on this port after a disconnect; it is closed
        // before the port is bound again.
        udpClient.reset();
        try {
            udpClient = *bound ? std::move(**bound) : BindClientSocket(port);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("client half: ") + e.what());
            return nullptr;
        }
        // The socket stays in place until disconnect, which first ends this thread.
        udpSocketState = UDPSocketState::CONNECTED;
        return &*udpClient;
    };
    auto received = [this](std::span<const std::uint8_t> bytes, const IPEndPoint& sender) {
        // Set before the checks below, so even an empty or dropped datagram updates endPoint.
        endPoint = sender;
        if (bytes.empty()) return;
        DecodeUtf8Into(bytes, clientScratch_.text);
        // Checked before AssignMessage, so a text with too many fields is never split into
        // strings.
        if (!AcceptableText(clientScratch_.text, bytes.size(), sender)) return;
        // The empty endpoint becomes anyIP, which marks the event as one the client half received;
        // the real sender goes into receivedFrom.
        clientScratch_.event.AssignMessage(clientScratch_.text, IPEndPoint{}, sender);
        Enqueue(clientEvents_.queue, clientScratch_.event, EventQueue::Lane::Game);
    };
    tListenner.Start(std::move(open), std::move(received), -1);
}

void UDPComponent::disconnect() {
    repeats_.Cancel(RepeatedSends::Half::Client);
    tListenner.Stop();
    std::lock_guard lock(udpClientLock);
    udpClient.reset();
}

void UDPComponent::ReportSendFailure(engine::LogLevel level, const std::string& text) {
    // Only the last text is compared: the same failure on every frame gives one line, while two
    // failures that alternate are logged each time.
    if (text == lastSendFailure_) return;
    lastSendFailure_ = text;
    if (level == engine::LogLevel::StdOut) {
        engine::Log::Out(text);
    } else {
        engine::Log::Info(text);
    }
}

std::optional<IPEndPoint> UDPComponent::ServerDestination(std::string& problem) {
    const auto port = static_cast<std::uint16_t>(serverPort);
    // A configured address that does not parse ends the attempt with a problem text; it does not
    // fall back to broadcast. Without one, the broadcast address of the current network is looked
    // up anew for each send.
    if (!networkSettings.serverAddress.empty()) {
        const std::optional<std::uint32_t> server = ParseIPv4(networkSettings.serverAddress);
        if (!server) {
            problem = networkSettings.Problem();
            return std::nullopt;
        }
        serverIP = networkSettings.serverAddress;
        return IPEndPoint{*server, port};
    }
    const WifiAddress wifi = GetWifiAddress(localNetwork());
    const std::optional<std::uint32_t> broadcast = BroadcastDestination(wifi, problem);
    if (!broadcast) return std::nullopt;
    serverIP = IPv4Text(*broadcast);
    return IPEndPoint{*broadcast, port};
}

void UDPComponent::EmitToServer(std::string_view callbackName, std::string_view fieldText) {
    // Until the listener has bound for the first time the state is still DISCONNECTED, so a
    // message sent right after the first connect can be dropped without a log line.
    if (udpSocketState != UDPSocketState::CONNECTED) return;
    std::lock_guard lock(udpClientLock);
    if (!udpClient) {
        // After disconnect: a fresh socket on the same port sends, with nothing listening.
        try {
            udpClient = BindClientSocket(clientPort);
        } catch (const std::exception& e) {
            ReportSendFailure(engine::LogLevel::Info, std::string("EmitToServer: ") + e.what());
            return;
        }
    }
    udpSocketState = UDPSocketState::SENDING_MESSAGE;
    // Every way out of a send attempt leaves the client half ready for the next one.
    struct BackToConnected {
        std::atomic<UDPSocketState>& state;
        // Declared after the lock, so it is destroyed first: the state is CONNECTED again before
        // another thread can take the lock.
        ~BackToConnected() { state = UDPSocketState::CONNECTED; }
    } backToConnected{udpSocketState};

    // Name "A" and fields "7:1" give "A:7:1". message_ keeps its storage between sends, and the
    // lock above covers its use.
    message_.assign(callbackName).append(1, UDPEvent::Delimiter).append(fieldText);
    std::string problem;
    const std::optional<IPEndPoint> destination = ServerDestination(problem);
    if (!destination) {
        ReportSendFailure(engine::LogLevel::Info, "EmitToServer: nothing sent: " + problem);
        return;
    }
    if (const std::error_code error = udpClient->SendTo(BytesOf(message_), *destination)) {
        ReportSendFailure(
            engine::LogLevel::StdOut,
            "EmitToServer: sending to " + destination->ToString() + " failed: " + error.message());
        return;
    }
    // Forgetting the last failure lets the same one be logged again if it returns after this
    // success.
    lastSendFailure_.clear();
}
