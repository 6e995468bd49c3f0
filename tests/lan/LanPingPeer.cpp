// A stand-in device for LAN tests, built on the same endpoint the games use:
//
//   lan_ping_peer serve [--seconds S]
//       opens the server half on port 3310 and answers every PING with PONG, like the game
//       servers do, until S seconds pass or SIGTERM comes; exits 0, or 1 if the port did not open
//   lan_ping_peer ping --expect-from ADDRESS [--expect-broadcast ADDRESS] [--seconds S]
//       opens a client half, sends PING once a second to the network's broadcast address and
//       exits 0 once PONG came back from ADDRESS; 1 if none did within S seconds
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "UDPComponent.h"

namespace {

constexpr int kServerPort = 3310;
// The pause between two Update calls, and so roughly the longest time a stop request or a passed
// deadline goes unnoticed.
constexpr auto kFrame = std::chrono::milliseconds(10);
constexpr auto kPingInterval = std::chrono::seconds(1);

// The signal handler does nothing but set this flag; printing or closing sockets there would not
// be allowed. The loops of both modes poll it and shut down in the normal way.
std::atomic<bool> stopRequested{false};
void RequestStop(int) {
    stopRequested = true;
}

// An empty expectBroadcast means the broadcast address is not checked, whereas ping mode insists
// on expectFrom.
struct Options {
    std::string mode;
    double seconds = 10.0;
    std::string expectFrom;
    std::string expectBroadcast;
};

// Returns nothing and fills `error` with a message for the user when the arguments are unusable;
// on success `error` is left untouched.
std::optional<Options> ParseOptions(const std::vector<std::string_view>& args, std::string& error) {
    Options options;
    if (args.empty()) {
        error = "give a mode: serve or ping";
        return std::nullopt;
    }
    options.mode = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Every option takes a value, so a name in last place is refused here before the step
        // below could read past the end. This comes before the name is looked at, so a misspelt
        // last option is reported as lacking a value.
        if (i + 1 >= args.size()) {
            error = "option " + std::string(args[i]) + " needs a value";
            return std::nullopt;
        }
        // Steps on to the value, which leaves the name at i - 1. For "serve --seconds 5", i goes
        // from 1 to 2, the value is "5" and args[1] is the name; the loop's own step then moves
        // past the pair.
        const std::string value(args[++i]);
        if (args[i - 1] == "--seconds") {
            try {
                options.seconds = std::stod(value);
            } catch (const std::exception&) {
                error = "--seconds needs a number, not '" + value + "'";
                return std::nullopt;
            }
        } else if (args[i - 1] == "--expect-from") {
            options.expectFrom = value;
        } else if (args[i - 1] == "--expect-broadcast") {
            options.expectBroadcast = value;
        } else {
            error = "unknown option " + std::string(args[i - 1]);
            return std::nullopt;
        }
    }
    // The mode is checked after the options, so when both are wrong the message is about the
    // option.
    if (options.mode != "serve" && options.mode != "ping") {
        error = "unknown mode '" + options.mode + "' (serve or ping)";
        return std::nullopt;
    }
    if (options.mode == "ping" && options.expectFrom.empty()) {
        error = "ping needs --expect-from ADDRESS";
        return std::nullopt;
    }
    return options;
}

using Clock = std::chrono::steady_clock;

// Converts fractional seconds to the clock's whole ticks. The steady clock is not moved by changes
// to the system time, and with zero or negative seconds the deadline has already passed, so the
// loops never run.
Clock::time_point DeadlineAfter(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int Serve(const Options& options) {
    UDPComponent udp;
    int answered = 0;
    // Registered before the server starts, so the first PING already finds its handler. The
    // handler holds references to `udp` and `answered`, both of which live until Serve returns.
    udp.On("PING", [&](const UDPEvent& event) {
        udp.EmitToClient("PONG:pong!!!", event.anyIP);
        ++answered;
        std::cout << "answered PING from " << event.anyIP.ToString() << std::endl;
    });
    udp.serverPort = kServerPort;
    udp.StartServer();
    // A failed start shows in this flag, not in a return value or an exception handled here.
    if (!udp.serverRunning) {
        std::cout << "FAIL: the server half did not open on port " << kServerPort << std::endl;
        return 1;
    }
    std::cout << "serving on port " << kServerPort << std::endl;
    const Clock::time_point deadline = DeadlineAfter(options.seconds);
    // A signal and the deadline end the loop alike, so both close the server and exit with 0, even
    // if no PING came.
    while (!stopRequested && Clock::now() < deadline) {
        udp.Update();
        std::this_thread::sleep_for(kFrame);
    }
    udp.CloseServer();
    std::cout << "server stopped after answering " << answered << " PING(s)" << std::endl;
    return 0;
}

// Both bounds are included, and the upper one lies just below kServerPort, so a client never draws
// the server's port. The random choice makes it unlikely, though not impossible, that two peers on
// one device pick the same port.
int DrawClientPort() {
    std::random_device seed;
    return std::uniform_int_distribution<int>(3001, 3309)(seed);
}

int Ping(const Options& options) {
    UDPComponent udp;
    const std::string broadcast = udp.GetServerIP();
    // Read only after GetServerIP has looked for the network.
    if (udp.noNetwork) {
        std::cout << "FAIL: the device finds no network" << std::endl;
        return 1;
    }
    // A wrong broadcast address ends the run before anything is sent.
    if (!options.expectBroadcast.empty() && broadcast != options.expectBroadcast) {
        std::cout << "FAIL: broadcast address " << broadcast << ", expected "
                  << options.expectBroadcast << std::endl;
        return 1;
    }
    // Serves as both the result and the signal to stop: it stays empty until the expected device
    // has answered.
    std::optional<std::string> answeredBy;
    udp.On("PONG", [&](const UDPEvent& event) {
        const std::string sender = event.receivedFrom.AddressText();
        std::cout << "PONG from " << event.receivedFrom.ToString() << std::endl;
        // Other servers on the network may answer the broadcast too. Their PONGs are printed but
        // do not end the wait; only the expected address with the text Serve sends does. The size
        // is checked first because a PONG may come without any text.
        if (sender == options.expectFrom && event.pack.size() > 1 && event.pack[1] == "pong!!!") {
            answeredBy = sender;
        }
    });
    udp.connect(broadcast, kServerPort, DrawClientPort());

    const Clock::time_point deadline = DeadlineAfter(options.seconds);
    // Due at once, so the first PING goes out in the first pass that finds the client connected.
    Clock::time_point nextPing = Clock::now();
    while (!answeredBy && !stopRequested && Clock::now() < deadline) {
        if (udp.udpSocketState == UDPSocketState::CONNECTED && Clock::now() >= nextPing) {
            udp.EmitToServer("PING", "ping!!!!");
            std::cout << "PING to " << udp.serverIP << ":" << kServerPort << " from port "
                      << udp.clientPort << std::endl;
            // Counted from now and not from the previous due time, so a delayed pass is not
            // followed by a burst of PINGs.
            nextPing = Clock::now() + kPingInterval;
        }
        udp.Update();
        std::this_thread::sleep_for(kFrame);
    }
    udp.disconnect();
    // A stop signal before the answer also ends here and counts as a failure, unlike in Serve.
    if (!answeredBy) {
        std::cout << "FAIL: no PONG from " << options.expectFrom << " within " << options.seconds
                  << " s" << std::endl;
        return 1;
    }
    std::cout << "found the server at " << *answeredBy << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Installed before anything else, so an early signal leads to an orderly stop and not to the
    // default abrupt end.
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "lan_ping_peer: " << error << std::endl;
        // Bad arguments exit with 2, which lets a calling script tell them from a failed run,
        // which exits with 1.
        return 2;
    }
    return options->mode == "serve" ? Serve(*options) : Ping(*options);
}
