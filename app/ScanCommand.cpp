/*
 * Looks for game servers by sending PING at a fixed pace and printing each PONG as it is handled.
 * RunScanCommand first makes sure there is an address to send to, then opens a client port,
 * registers the PONG handler and runs its own loop of sending, updating and pausing until the time
 * is up. The handler and the loop share the time of the last PING and the list of servers that
 * have answered.
 */
#include "ScanCommand.h"

#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DiscoveryMessages.h"
#include "DropLog.h"
#include "GameTag.h"
#include "Ids.h"
#include "UDPComponent.h"
#include "log/Log.h"

namespace lanarcade {
namespace {

using Clock = std::chrono::steady_clock;

// The range ends just below the default server port, 3310, so a drawn client port never takes it.
constexpr int kFirstClientPort = 3001;
constexpr int kLastClientPort = 3309;
constexpr int kPortAttempts = 3;
constexpr auto kBindWait = std::chrono::seconds(2);
constexpr auto kPingInterval = std::chrono::seconds(1);
constexpr auto kFramePause = std::chrono::milliseconds(1);
constexpr std::size_t kMaxGameNameLength = 24;

// "1.4": the decimal point whatever the locale, since scripts read these lines too.
std::string OneDecimal(double value) {
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 1);
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    return std::string(text.data(), end.ptr);
}

// The conversion to a floating-point count keeps the fraction that whole milliseconds would lose:
// 1,440,000 ns becomes 1.44 and prints as "1.4".
std::string Milliseconds(Clock::duration elapsed) {
    return OneDecimal(std::chrono::duration<double, std::milli>(elapsed).count());
}

// The game a PONG names; servers that name none speak only the plain messages.
std::string GameNameOf(const UDPEvent& event) {
    const std::optional<std::string_view> tag = GameTag::TagOf(event, DiscoveryMessages::kPong);
    if (!tag || tag->empty()) return "game unknown";
    return "game " + DropLog::Quote(*tag, kMaxGameNameLength);
}

// Opens the client half on the chosen port, or on a few drawn ones in turn.
bool OpenClientHalf(UDPComponent& udp, const ScanOptions& options, const std::string& address) {
    // A port the caller chose gets one attempt; otherwise each attempt draws a new port, since the
    // one before may be taken. With three draws of two seconds each, failure takes about six
    // seconds.
    const int attempts = options.clientPort != 0 ? 1 : kPortAttempts;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int port = options.clientPort != 0
                             ? options.clientPort
                             : RandomIntInRange(kFirstClientPort, kLastClientPort);
        udp.connect(address, options.serverPort, port);
        const auto deadline = Clock::now() + kBindWait;
        // Nothing here calls Update, so the socket state has to become CONNECTED without it.
        while (udp.udpSocketState != UDPSocketState::CONNECTED && Clock::now() < deadline)
            std::this_thread::sleep_for(kFramePause);
        if (udp.udpSocketState == UDPSocketState::CONNECTED) return true;
        // Ends the failed attempt before the next connect or the final return.
        udp.disconnect();
    }
    return false;
}

}  // namespace

int RunScanCommand(const ScanOptions& options) {
    UDPComponent udp;
    udp.networkSettings = options.network;
    const std::string broadcast = udp.GetServerIP();
    // A server address given by the user is enough to go on, so this fails only when both are
    // empty. The message then depends on whether an interface was asked for.
    if (broadcast.empty() && options.network.serverAddress.empty()) {
        const std::string& selector = options.network.interfaceSelector;
        engine::Log::Out("lanarcade scan: no network: " +
                         (selector.empty()
                              ? std::string("this device has no IPv4 address besides loopback")
                              : "\"" + selector + "\" names no IPv4 interface or address") +
                         ". Join a Wi-Fi network or hotspot, or choose one with --interface.");
        return 1;
    }
    if (!OpenClientHalf(udp, options, broadcast)) {
        engine::Log::Out("lanarcade scan: could not open a client port");
        return 1;
    }

    struct Answer {
        IPEndPoint server;
        Clock::duration roundTrip;
    };
    std::vector<Answer> answers;
    Clock::time_point lastPing = Clock::now();
    udp.On(std::string(DiscoveryMessages::kPong.name), [&](const UDPEvent& event) {
        // One server answers several PINGs in a scan; only its first answer is listed. Servers are
        // told apart by their whole endpoint, as received.
        for (const Answer& answer : answers) {
            if (answer.server == event.receivedFrom) return;
        }
        answers.push_back({event.receivedFrom, Clock::now() - lastPing});
        engine::Log::Out("  " + event.receivedFrom.ToString() + "  " + GameNameOf(event) +
                         "  round trip " + Milliseconds(answers.back().roundTrip) + " ms");
    });

    const auto start = Clock::now();
    // The cast is required because a floating-point duration does not convert implicitly to the
    // clock's own duration.
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(options.seconds));
    auto nextPing = start;
    bool announced = false;
    while (Clock::now() < end) {
        if (Clock::now() >= nextPing) {
            // Taken before sending, so the round trip includes the send itself. The handler
            // measures from the latest PING.
            lastPing = Clock::now();
            // Untagged: every game's server answers it, naming its game.
            udp.EmitToServer(DiscoveryMessages::kPing.name, DiscoveryMessages::kPingText);
            // Advances from the planned time, not from now, so small delays do not add up. A scan
            // of 3 seconds sends at 0, 1 and 2 seconds.
            nextPing += kPingInterval;
            if (!announced) {
                engine::Log::Out("Scanning for servers: PING to " + udp.serverIP + ":" +
                                 std::to_string(options.serverPort) + " from port " +
                                 std::to_string(udp.clientPort) + " for " +
                                 OneDecimal(options.seconds) + " s");
                announced = true;
            }
        }
        udp.Update();
        std::this_thread::sleep_for(kFramePause);
    }
    // One more update after the last pause, before deciding that no server answered.
    udp.Update();
    if (answers.empty()) engine::Log::Out("no server answered");
    udp.disconnect();
    return 0;
}

int RunScan(double seconds) {
    // Constructing ScanOptions reads the process's network settings, so they must be set before
    // this call.
    ScanOptions options;
    options.seconds = seconds;
    return RunScanCommand(options);
}

}  // namespace lanarcade
