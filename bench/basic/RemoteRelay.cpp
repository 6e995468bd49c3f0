/*
 * Drives a relay on another host by exchanging text lines with its server. The constructor
 * connects, sends the start line and turns the reply into the relay's UDP address and a
 * description; BeginWindow and EndWindow then send their word on the same connection. Expect turns
 * silence and a closed connection into exceptions, and its callers check the wording of the reply.
 */
#include "RemoteRelay.h"

#include <sstream>
#include <stdexcept>

#include "RelayProtocol.h"
#include "TestAddresses.h"

namespace relaybench {
namespace {

constexpr int kConnectPatienceMs = 10'000;  // the server's host may start after this one
// Longer than the 5 s the server gives its child to get ready, so the server's own error line can
// arrive before this runs out.
constexpr int kStartTimeoutMs = 10'000;
constexpr int kUsageTimeoutMs = 5'000;

std::string Expect(ControlChannel& channel, int timeoutMs, const std::string& asked) {
    std::string line;
    switch (channel.Receive(line, timeoutMs)) {
        case ControlChannel::Got::Line:
            return line;
        case ControlChannel::Got::Closed:
            throw std::runtime_error("the relay server closed the connection after \"" + asked +
                                     "\"");
        case ControlChannel::Got::TimedOut:
            break;
    }
    throw std::runtime_error("the relay server did not answer \"" + asked + "\" in " +
                             std::to_string(timeoutMs) + " ms");
}

}  // namespace

RemoteRelay::RemoteRelay(const sockaddr_in& server, RelayKind kind, int players)
    : channel_(ControlChannel::Connect(server, kConnectPatienceMs)), address_(server) {
    const std::string start =
        std::string("start ") + RelayArgument(kind) + " " + std::to_string(players);
    if (!channel_.Send(start)) throw std::runtime_error("the relay server went away");
    const std::string answer = Expect(channel_, kStartTimeoutMs, start);
    std::istringstream words(answer);
    std::string word;
    unsigned port = 0;
    long pid = 0;
    int cpu = 0;
    // An "error ..." line fails at the first word. The port is read as unsigned and checked before
    // the cast, which would turn 70000 into 4464.
    if (!(words >> word) || word != "ready" || !(words >> port >> pid >> cpu) || port == 0 ||
        port > 65535) {
        throw std::runtime_error("the relay server answered \"" + answer + "\" to \"" + start +
                                 "\"");
    }
    address_.sin_port = htons(static_cast<std::uint16_t>(port));
    description_ = "pid " + std::to_string(pid) + " on CPU " + std::to_string(cpu) + " of " +
                   EndpointText(address_) + "'s host";
}

void RemoteRelay::BeginWindow() {
    // With no reply to wait for, an error the server meets here is read as the answer to the next
    // "end".
    if (!channel_.Send("begin")) throw std::runtime_error("the relay server went away");
}

RelayUsage RemoteRelay::EndWindow() {
    if (!channel_.Send("end")) throw std::runtime_error("the relay server went away");
    const std::string answer = Expect(channel_, kUsageTimeoutMs, "end");
    std::istringstream words(answer);
    std::string word;
    RelayUsage used;
    if (!(words >> word) || word != "usage" ||
        !(words >> used.cpuSeconds >> used.allocations >> used.rssKb >> used.hwmKb)) {
        throw std::runtime_error("the relay server answered \"" + answer + "\" to \"end\"");
    }
    return used;
}

}  // namespace relaybench
