// The server half of UDPComponent: a listener thread that queues every datagram with its
// sender while frames run, the main thread's own reads while the frame loop waits between
// frames, and the answers to one client or to many at once.
#include "DiscoveryMessages.h"
#include "TextEncoding.h"
#include "UDPComponent.h"
#include "World.h"

namespace {

// Bounds how long the listener takes to notice stopServer even without the wake-up signal.
constexpr int kReceiveTimeoutMs = 300;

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
    // Port 0 lets the system choose (tests): the port bound is the one the games see.
    serverPort = udpServer->LocalPort();
    udpServerState = UDPServerState::CONNECTED;
    serverRunning = true;
    DispatchBetweenFrames();
    StartServerListener();
}

void UDPComponent::StartServerListener() {
    const UdpSocket* socket = &*udpServer;
    auto received = [this](std::span<const std::uint8_t> bytes, const IPEndPoint& sender) {
        ReceiveInto(serverScratch_, bytes, sender);
    };
    serverListenner.Start([socket] { return socket; }, std::move(received), kReceiveTimeoutMs,
                          [this] { udpServerState = UDPServerState::CONNECTED; });
}

void UDPComponent::ReceiveInto(ReceiveScratch& scratch, std::span<const std::uint8_t> bytes,
                               const IPEndPoint& sender) {
    DecodeAsciiInto(bytes, scratch.text);
    if (!AcceptableText(scratch.text, bytes.size(), sender)) return;
    scratch.event.AssignMessage(scratch.text, sender, sender);
    // Strangers' discovery waits in its own lane, the first to go under overload.
    const bool discovery = scratch.event.name == DiscoveryMessages::kPing.name;
    Enqueue(serverEvents_.queue, scratch.event,
            discovery ? EventQueue::Lane::Discovery : EventQueue::Lane::Game);
}

void UDPComponent::DispatchBetweenFrames() {
    if (!HasGameObject()) return;  // no frame loop to wait in
    betweenFrames_ = gameObject().world().AddBetweenFramesHook(
        [this](engine::BetweenFramesStep& step) { OnBetweenFrames(step); });
}

void UDPComponent::OnBetweenFrames(engine::BetweenFramesStep& step) {
    using Phase = engine::BetweenFramesStep::Phase;
    switch (step.phase) {
        case Phase::Begin:
            // While the loop waits, this thread reads the socket itself: one wake-up per
            // datagram, as a bare relay has, instead of the listener's and then this one's.
            if (!udpServer || !IsActiveAndEnabled()) return;
            serverListenner.Pause();
            receivingHere_ = true;
            return;
        case Phase::Turn: {
            if (!receivingHere_ || !udpServer) return;
            const auto start = dispatchClock_ ? dispatchClock_() : std::chrono::steady_clock::now();
            const bool moreToRead = ReceiveOnMainThread(step.handled);
            if (DispatchServerEvents(start) || moreToRead) step.workLeft = true;
            if (udpServer) step.watch.push_back(udpServer->fd());
            return;
        }
        case Phase::End:
            if (!receivingHere_) return;
            receivingHere_ = false;
            serverListenner.Resume();
            return;
    }
}

bool UDPComponent::ReceiveOnMainThread(std::size_t& received) {
    constexpr int kBatchesPerTurn = 8;
    if (!mainBatch_) mainBatch_.emplace();
    for (int i = 0; i < kBatchesPerTurn; ++i) {
        const std::size_t count = mainBatch_->ReceiveFrom(*udpServer);
        received += count;
        for (std::size_t k = 0; k < count; ++k)
            ReceiveInto(mainScratch_, mainBatch_->bytes(k), mainBatch_->sender(k));
        if (count < DatagramBatch::kSize) return false;
    }
    return true;
}

void UDPComponent::ReceiveAsServer(std::span<const std::uint8_t> bytes, const IPEndPoint& sender) {
    ReceiveInto(injectedScratch_, bytes, sender);
}

void UDPComponent::ReportEmitFailure(const IPEndPoint& endpoint, const std::string& reason) const {
    engine::Log::Error("EmitToClient to " + endpoint.ToString() + " failed: " + reason);
}

void UDPComponent::EmitToClient(std::span<const std::uint8_t> bytes, const IPEndPoint& endpoint) {
    if (!udpServer) {
        ReportEmitFailure(endpoint, "the server half is not open");
        return;
    }
    if (const std::error_code error = udpServer->SendTo(bytes, endpoint))
        ReportEmitFailure(endpoint, error.message());
}

void UDPComponent::EmitToClient(std::string_view text, const IPEndPoint& endpoint) {
    EncodeAsciiInto(text, reply_);
    EmitToClient(std::span<const std::uint8_t>(reply_), endpoint);
}

void UDPComponent::EmitToClients(std::span<const std::uint8_t> bytes,
                                 std::span<const IPEndPoint> to) {
    if (!udpServer) {
        for (const IPEndPoint& endpoint : to)
            ReportEmitFailure(endpoint, "the server half is not open");
        return;
    }
    while (!to.empty()) {
        const UdpSocket::BatchResult result = udpServer->SendToSeveral(bytes, to);
        to = to.subspan(result.sent);
        if (result.error) {  // the first destination left failed; the rest still get theirs
            ReportEmitFailure(to.front(), result.error.message());
            to = to.subspan(1);
        }
    }
}

void UDPComponent::EmitToClients(std::string_view text, std::span<const IPEndPoint> to) {
    EncodeAsciiInto(text, reply_);
    EmitToClients(std::span<const std::uint8_t>(reply_), to);
}

void UDPComponent::CloseServer() {
    repeats_.Cancel(RepeatedSends::Half::Server);
    stopServer = true;
    serverListenner.Stop();
    betweenFrames_.Remove();
    receivingHere_ = false;
    udpServer.reset();
    udpServerState = UDPServerState::DISCONNECTED;
}
