#include "UDPComponent.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "LogSummer.h"
#include "World.h"

namespace {

constexpr std::string_view kTag = "[UDPComponent] ";

}  // namespace

UDPComponent::UDPComponent() : networkSettings(NetworkSettings::ProcessDefault()) {}

// The listener callbacks hold `this`, so both threads must have ended before any member is
// destroyed. OnDestroy or OnApplicationQuit may already have closed the halves, so closing has to
// bear being repeated.
UDPComponent::~UDPComponent() {
    CloseServer();
    disconnect();
}

void UDPComponent::On(const std::string& callbackName, Handler handler) {
    handlers.On(callbackName, std::move(handler));
}

double UDPComponent::RepeatClock() const {
    // The world's clock, so that tests step it; an endpoint outside any world (a command-line
    // tool) goes by the steady clock.
    if (HasGameObject()) return gameObject().world().time().realtimeSinceStartup();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void UDPComponent::OnOnce(const std::string& callbackName, Handler handler) {
    // Each registration keeps its own memory, so two handlers of one name both run once.
    auto copies = std::make_shared<CopyFilter>();
    handlers.On(callbackName, [this, copies, handler = std::move(handler)](const UDPEvent& event) {
        if (copies->IsCopy(event, RepeatClock())) return;
        handler(event);
    });
}

void UDPComponent::EmitToServerRepeated(std::string_view callbackName, std::string_view fieldText,
                                        double delaySeconds) {
    if (udpSocketState != UDPSocketState::CONNECTED) return;
    repeats_.Start(
        RepeatedSends::Half::Client,
        [this, name = std::string(callbackName), fields = std::string(fieldText)] {
            EmitToServer(name, fields);
        },
        RepeatClock(), delaySeconds);
}

void UDPComponent::EmitToClientRepeated(std::string_view text, const IPEndPoint& endpoint) {
    repeats_.Start(
        RepeatedSends::Half::Server,
        [this, message = std::string(text), endpoint] { EmitToClient(message, endpoint); },
        RepeatClock());
}

void UDPComponent::Enqueue(EventQueue& queue, UDPEvent& event, EventQueue::Lane lane) {
    // On success the event has been exchanged for one to refill; on failure the message is lost
    // and only the log tells of it.
    if (queue.PushAndRefill(event, lane)) return;
    LogSummer::Write(engine::LogLevel::Info, "udp queue full",
                     std::string(kTag) + "event queue full with " + std::to_string(queue.Size()) +
                         " messages: dropping datagrams",
                     {std::string(kTag) + "dropped ",
                      " datagrams in the last second: the event queue was full"});
}

bool UDPComponent::AcceptableText(std::string_view text, std::size_t datagramSize,
                                  const IPEndPoint& sender) {
    // Counting separators costs one pass and no strings. 255 of them make 256 pieces and pass; 256
    // make 257 and the datagram is dropped.
    const auto pieces =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), Delimiter)) + 1;
    if (pieces <= UDPEvent::kMaxPieces) return true;
    const std::string from = sender.IsEmpty() ? std::string("the server") : sender.ToString();
    const std::string limit = std::to_string(UDPEvent::kMaxPieces);
    // The sender is part of the key, so drops from different senders are summed separately.
    LogSummer::Write(
        engine::LogLevel::Info, std::string("udp fields ") + from,
        std::string(kTag) + "a datagram of " + std::to_string(datagramSize) + " bytes from " +
            from + " dropped: more than " + limit + " fields",
        {std::string(kTag) + "dropped ",
         " datagrams of more than " + limit + " fields from " + from + " in the last second"});
    return false;
}

void UDPComponent::Update() {
    LogSummer::Flush();
    repeats_.SendDue(RepeatClock());
    ReportSupersededMoves();
    const auto start = dispatchClock_ ? dispatchClock_() : std::chrono::steady_clock::now();
    // The host's relays first; the client half shares what is left of the budget.
    DispatchServerEvents(start);
    clientEvents_.Dispatch(handlers, start, dispatchBudget, dispatchClock_);
}

bool UDPComponent::DispatchServerEvents(std::chrono::steady_clock::time_point start) {
    return serverEvents_.Dispatch(handlers, start, dispatchBudget, dispatchClock_);
}

void UDPComponent::KeepLatestOnly(const std::string& name, std::size_t keyField) {
    serverEvents_.queue.KeepLatestOnly(name, keyField);
}

void UDPComponent::ReportSupersededMoves() {
    // Uses the real clock even when a test has set dispatchClock_. The next report time starts at
    // the clock's epoch, so the first Update is not held back.
    const auto now = std::chrono::steady_clock::now();
    if (now < nextSupersededReport_) return;
    nextSupersededReport_ = now + std::chrono::seconds(1);
    const std::uint64_t superseded = serverEvents_.queue.SupersededCount();
    if (superseded == supersededReported_) return;
    // The queue's count only grows, so the last reported value is subtracted: 120 then and 150 now
    // report 30.
    const std::uint64_t dropped = superseded - supersededReported_;
    supersededReported_ = superseded;
    engine::Log::Info(std::string(kTag) + "the host fell behind: dropped " +
                      LogSummer::GroupDigits(static_cast<long long>(dropped)) +
                      " moves in the last second that newer moves of the same players replaced");
}

void UDPComponent::OnDestroy() {
    disconnect();
}

void UDPComponent::SendPendingCopiesNow() {
    repeats_.Flush(RepeatedSends::Half::Server);
    repeats_.Flush(RepeatedSends::Half::Client);
}

void UDPComponent::OnApplicationQuit() {
    SendPendingCopiesNow();  // earlier messages' copies before any last message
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
    SendPendingCopiesNow();  // the steps' own last messages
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
    // Reached only if the state holds a value outside the four enumerators.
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
    // The port is compared first, so most foreign senders are ruled out without looking up the
    // network.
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
    // Without a network the broadcast text is empty: noNetwork becomes true and serverIP loses any
    // address an earlier EmitToServer left there.
    noNetwork = broadcast.empty();
    serverIP = broadcast;
    return broadcast;
}
