/*
 * Carries lines of text over one TCP connection between the players' side and the relay server.
 * Connect retries until the server listens and gives a channel that owns its socket. Send adds the
 * newline that Receive splits on. TCP keeps no message borders, so Receive gathers bytes in
 * `pending_`, and what follows a newline waits there for the next call.
 */
#include "ControlChannel.h"

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "TestAddresses.h"

namespace relaybench {
namespace {

constexpr std::size_t kLongestLine = 1024;  // a peer that sends more without a newline is cut off

}  // namespace

ControlChannel ControlChannel::Connect(const sockaddr_in& server, int patienceMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    int lastError = 0;
    do {
        // Each try takes a fresh socket, as one whose connect failed cannot portably be used
        // again; the old one closes with its owner.
        OwnedFd fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!fd) throw std::runtime_error(std::string("control socket: ") + std::strerror(errno));
        if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0)
            return ControlChannel(std::move(fd));
        lastError = errno;
        // These three can mean that the server or its network is not up yet, so they are worth
        // another try. Any other error ends the wait at once.
        if (lastError != ECONNREFUSED && lastError != ENETUNREACH && lastError != EHOSTUNREACH)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    throw std::runtime_error("cannot reach the relay server at " + EndpointText(server) + ": " +
                             std::strerror(lastError));
}

ControlChannel::ControlChannel(OwnedFd connected) : socket_(std::move(connected)) {
    // Lines are small and each one waits for an answer or starts a window: send at once.
    const int on = 1;
    setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// The line must hold no newline of its own, or the peer reads it as two. A send may take only part
// of the bytes, hence the loop; MSG_NOSIGNAL makes a closed peer an error return, not a SIGPIPE
// that ends the process.
bool ControlChannel::Send(std::string_view line) {
    std::string framed(line);
    framed += '\n';
    std::size_t sent = 0;
    while (sent < framed.size()) {
        const ssize_t n =
            send(socket_.get(), framed.data() + sent, framed.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

ControlChannel::Got ControlChannel::Receive(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // The buffer comes before the socket: if "a\nb\n" arrived in one read, the second call has
        // to find "b" here, as poll would not report it.
        if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
            line.assign(pending_, 0, end);
            pending_.erase(0, end + 1);
            return Got::Line;
        }
        if (pending_.size() > kLongestLine) return Got::Closed;
        // A negative timeout waits without limit. Otherwise the time left is worked out anew each
        // round, so a peer that sends in small pieces cannot stretch the deadline.
        int waitMs = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return Got::TimedOut;
            waitMs = static_cast<int>(left.count());
        }
        pollfd readable{socket_.get(), POLLIN, 0};
        const int ready = poll(&readable, 1, waitMs);
        if (ready < 0 && errno == EINTR) return Got::TimedOut;  // the caller looks at its signals
        if (ready == 0) return Got::TimedOut;
        if (ready < 0) return Got::Closed;
        char buffer[512];
        const ssize_t got = recv(socket_.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        // Zero bytes mean that the peer has closed; an unfinished line is not handed out.
        if (got <= 0) return Got::Closed;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace relaybench
