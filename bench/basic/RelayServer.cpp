/*
 * Lends relays to remote players over a line-based TCP connection. ServeRelays listens, checks the
 * peer's address and hands accepted connections one at a time to Serve, which reads a start line,
 * launches a RelayProcess and turns begin and end lines into its window calls. The relay lives no
 * longer than that call, so a closed connection, an error, a quit signal or the deadline stops the
 * child. Both loops wait in steps of kLookMs to notice the last two.
 */
#include "RelayServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ControlChannel.h"
#include "QuitSignals.h"
#include "RelayProcess.h"
#include "RelayProtocol.h"
#include "TestAddresses.h"

namespace relaybench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartLineTimeoutMs = 5'000;
constexpr int kLookMs = 200;  // how soon a signal or the deadline is noticed
constexpr int kMaxPlayers = 1000;

// Holds references to locals of ServeRelays, so it must not outlive the loop turn that made it.
// The deadline is one for the whole server, not one per connection.
struct Session {
    ControlChannel& channel;
    const RelayServerOptions& options;
    const engine::QuitSignals& quitSignals;
    Clock::time_point deadline;

    bool Over() const { return quitSignals.received() != 0 || Clock::now() >= deadline; }
};

OwnedFd Listen(const sockaddr_in& address) {
    OwnedFd fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) throw std::runtime_error(std::string("control socket: ") + std::strerror(errno));
    const int on = 1;
    // Lets a restarted server bind the port while old connections are still in TIME_WAIT.
    setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd.get(), 4) != 0) {
        throw std::runtime_error("cannot listen on " + EndpointText(address) + ": " +
                                 std::strerror(errno));
    }
    return fd;
}

struct StartRequest {
    RelayKind kind;
    int players;
};

// "start naive 16" gives a request; "start naive 1", "start naive 1001" and a count that is no
// number give none, which Serve answers with an error line.
std::optional<StartRequest> ParseStart(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    std::string kind;
    int players = 0;
    if (!(words >> verb >> kind >> players) || verb != "start") return std::nullopt;
    const auto parsed = ParseRelay(kind);
    if (!parsed || players < 2 || players > kMaxPlayers) return std::nullopt;
    return StartRequest{*parsed, players};
}

void ReportWindow(const StartRequest& request, const RelayUsage& used) {
    std::printf("%s with %d players: %.3f s CPU, %lld allocations, VmRSS %.1f MB, VmHWM %.1f MB\n",
                RelayArgument(request.kind), request.players, used.cpuSeconds,
                static_cast<long long>(used.allocations), static_cast<double>(used.rssKb) / 1024.0,
                static_cast<double>(used.hwmKb) / 1024.0);
    std::fflush(stdout);
}

// One control connection: one relay, from "start" until the connection closes.
void Serve(const Session& session) {
    std::string line;
    if (session.channel.Receive(line, kStartLineTimeoutMs) != ControlChannel::Got::Line) return;
    const auto request = ParseStart(line);
    if (!request) {
        session.channel.Send("error expected \"start basic|batching|naive PLAYERS\" (2 to " +
                             std::to_string(kMaxPlayers) + " players), got \"" + line + "\"");
        return;
    }
    sockaddr_in address = session.options.control;
    try {
        // Inside the try, so that a failure to find a port also reaches the client as an error
        // line.
        address.sin_port = htons(FreeUdpPort());
        // A local object: every way out of this block runs its destructor, which ends and reaps
        // the child.
        RelayProcess relay(request->kind, address, static_cast<std::size_t>(request->players),
                           session.options.cpu);
        session.channel.Send("ready " + std::to_string(ntohs(address.sin_port)) + " " +
                             std::to_string(relay.pid()) + " " +
                             std::to_string(session.options.cpu));
        while (!session.Over()) {
            switch (session.channel.Receive(line, kLookMs)) {
                case ControlChannel::Got::TimedOut:
                    // Goes back to the loop condition, so with an idle client the signal and the
                    // deadline are still checked about every 200 ms.
                    continue;
                case ControlChannel::Got::Closed:
                    return;
                case ControlChannel::Got::Line:
                    break;
            }
            if (line == "begin") {
                relay.BeginWindow();
            } else if (line == "end") {
                const RelayUsage used = relay.EndWindow();
                char answer[160];
                // RemoteRelay reads these fields by position, so the order must match there: 0.5
                // s, 3 allocations, 2048 KB and 2100 KB become "usage 0.500000 3 2048 2100".
                std::snprintf(answer, sizeof answer, "usage %.6f %lld %lld %lld", used.cpuSeconds,
                              static_cast<long long>(used.allocations),
                              static_cast<long long>(used.rssKb),
                              static_cast<long long>(used.hwmKb));
                session.channel.Send(answer);
                ReportWindow(*request, used);
            } else {
                session.channel.Send("error unknown request \"" + line + "\"");
                return;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "relay server: %s relay for %d players: %s\n",
                     RelayArgument(request->kind), request->players, e.what());
        // The relay is already destroyed when this handler runs, and the client, which expected
        // another first word, throws with this text.
        session.channel.Send(std::string("error ") + e.what());
    }
}

}  // namespace

int ServeRelays(const RelayServerOptions& options) {
    const engine::QuitSignals quitSignals;
    OwnedFd listener;
    try {
        listener = Listen(options.control);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "relay server: %s\n", e.what());
        return 1;
    }
    std::printf("relay server on %s (TCP for control, UDP for the relays), relays on CPU %d\n",
                EndpointText(options.control).c_str(), options.cpu);
    std::fflush(stdout);

    // maxSeconds may be a fraction such as 1.5, so it is cast from double to the clock's own
    // ticks. The default of 0 puts the deadline at now, and the loop does not run.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options.maxSeconds));
    while (quitSignals.received() == 0 && Clock::now() < deadline) {
        pollfd watched[2] = {{listener.get(), POLLIN, 0}, {quitSignals.wakeFd(), POLLIN, 0}};
        // A quit signal wakes poll through the second descriptor; with nothing to accept, the loop
        // condition then sees the signal and ends the loop.
        if (poll(watched, 2, kLookMs) <= 0 || (watched[0].revents & POLLIN) == 0) continue;
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        OwnedFd connection(
            accept4(listener.get(), reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC));
        if (!connection) continue;
        ControlChannel channel(std::move(connection));
        // The relay will send to whoever asks for it: only to loopback or a test host.
        if (const std::string refused = RefusedDestination(peer); !refused.empty()) {
            std::fprintf(stderr, "relay server: refusing %s: %s\n", EndpointText(peer).c_str(),
                         refused.c_str());
            channel.Send("error refused: " + refused);
            continue;
        }
        // Blocks until this client is done; meanwhile others wait in the listen queue.
        Serve({channel, options, quitSignals, deadline});
    }
    const int signalNumber = quitSignals.received();
    std::printf("relay server: stopping (%s)\n",
                signalNumber != 0 ? engine::QuitSignals::Name(signalNumber).c_str()
                                  : "--max-seconds reached");
    return 0;
}

}  // namespace relaybench
