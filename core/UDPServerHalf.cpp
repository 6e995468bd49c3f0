// The server half of UDPComponent: a listener thread that queues every datagram with its
// sender, and the answers to single clients.
#include <chrono>

#include "TextEncoding.h"
#include "UDPComponent.h"

namespace {

// Bounds how long the listener takes to notice stopServer even without the wake-up signal.
constexpr int kReceiveTimeoutMs = 300;
constexpr int kMaxDatagramsPerWake = 64;
constexpr auto kPauseAfterPollFailure = std::chrono::milliseconds(10);

}  // namespace

void UDPComponent::StartServer() {
    if (serverRunning || stopServer) return;  // a closed server half is not opened again
    if (serverPort < 0 || serverPort > 65535) {
        engine::Log::Error("StartServer: server port " + std::to_string(serverPort) +
                           " is out of range");
        return;
    }
    try {
        udpServer = UdpSocket::Bind({0, static_cast<std::uint16_t>(serverPort)}, {});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("StartServer: the server half did not open: ") + e.what());
        return;
    }
    udpServerState = UDPServerState::CONNECTED;
    serverRunning = true;
    serverWake_.Reset();
    serverListenner = std::thread(&UDPComponent::RunServerListener, this, &*udpServer);
}

void UDPComponent::RunServerListener(const UdpSocket* socket) {
    std::vector<std::uint8_t> buffer(kMaxUdpPayload + 1);
    std::string text;
    while (!stopServer) {
        udpServerState = UDPServerState::CONNECTED;
        const UdpSocket::WaitResult wait = socket->WaitReadable(serverWake_, kReceiveTimeoutMs);
        if (wait == UdpSocket::WaitResult::Woken) return;
        if (wait == UdpSocket::WaitResult::Failed)
            std::this_thread::sleep_for(kPauseAfterPollFailure);
        if (wait != UdpSocket::WaitResult::Readable) continue;
        for (int n = 0; n < kMaxDatagramsPerWake; ++n) {
            const std::optional<UdpSocket::Datagram> datagram = socket->ReceiveFrom(buffer);
            if (!datagram) break;
            DecodeAsciiInto({buffer.data(), datagram->size}, text);
            Enqueue(UDPEvent(std::string(CallbackNameOf(text)), text, datagram->sender),
                    datagram->size);
        }
    }
}

void UDPComponent::EmitToClient(std::span<const std::uint8_t> bytes, const IPEndPoint& endpoint) {
    if (!udpServer) {
        engine::Log::Error("EmitToClient to " + endpoint.ToString() +
                           " failed: the server half is not open");
        return;
    }
    if (const std::error_code error = udpServer->SendTo(bytes, endpoint)) {
        engine::Log::Error("EmitToClient to " + endpoint.ToString() +
                           " failed: " + error.message());
    }
}

void UDPComponent::EmitToClient(std::string_view text, const IPEndPoint& endpoint) {
    EncodeAsciiInto(text, reply_);
    EmitToClient(std::span<const std::uint8_t>(reply_), endpoint);
}

void UDPComponent::CloseServer() {
    stopServer = true;
    if (serverListenner.joinable()) {
        serverWake_.Signal();
        serverListenner.join();
    }
    udpServer.reset();
    udpServerState = UDPServerState::DISCONNECTED;
}
