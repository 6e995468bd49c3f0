/*
 * Owns one IPv4 UDP descriptor from creation to close. Bind either returns an open socket or
 * throws, and a move hands the descriptor over and leaves -1 behind, so it is closed once. Sends
 * and receives report failure through their return values and start again when a signal interrupts
 * them. A reader calls WaitReadable first and then ReceiveFrom, which does not block by itself.
 */
#include "UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include "SocketAddress.h"
#include "WakeSignal.h"

namespace {

[[noreturn]] void Fail(int fd, const std::string& step, const IPEndPoint& local) {
    // Copied before close, which may overwrite errno. The descriptor is closed here because no
    // UdpSocket owns it yet; -1 means that socket() itself failed.
    const int error = errno;
    if (fd >= 0) close(fd);
    throw std::system_error(error, std::system_category(), step + " " + local.ToString());
}

void SetFlag(int fd, int option, const char* name, const IPEndPoint& local) {
    const int on = 1;
    if (setsockopt(fd, SOL_SOCKET, option, &on, sizeof on) != 0)
        Fail(fd, std::string("setting ") + name + " on the socket for", local);
}

}  // namespace

UdpSocket UdpSocket::Bind(const IPEndPoint& local, Options options) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) Fail(fd, "creating a UDP socket for", local);
    // Has to come before bind, which is when the kernel decides whether the address may be shared.
    if (options.reuseAddress) SetFlag(fd, SO_REUSEADDR, "reuse-address", local);
    if (options.broadcast) SetFlag(fd, SO_BROADCAST, "broadcast", local);
    const sockaddr_in address = ToSockaddr(local);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        Fail(fd, "binding UDP", local);
    return UdpSocket(fd);
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    // Without this check a self-move would close the very descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UdpSocket::~UdpSocket() {
    if (fd_ >= 0) close(fd_);
}

std::uint16_t UdpSocket::LocalPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

std::error_code UdpSocket::SendTo(std::span<const std::uint8_t> bytes, const IPEndPoint& to) const {
    const sockaddr_in address = ToSockaddr(to);
    ssize_t sent = 0;
    do {
        sent = sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                      reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) return {errno, std::system_category()};
    return {};
}

UdpSocket::BatchResult UdpSocket::SendToSeveral(std::span<const std::uint8_t> bytes,
                                                std::span<const IPEndPoint> to) const {
    // A longer list is cut here: for 150 destinations, a caller that loops sends 64, 64 and 22
    // when nothing falls short.
    const std::size_t count = std::min(to.size(), kMaxBatch);
    if (count == 0) return {};
    // One buffer for every destination: the kernel only reads it.
    iovec payload{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
    // Both arrays start uninitialised, and only the first `count` entries are filled and handed
    // over. The headers point into `addresses` and `payload`, which must therefore outlive the
    // system call.
    std::array<sockaddr_in, kMaxBatch> addresses;
    std::array<mmsghdr, kMaxBatch> messages;
    for (std::size_t i = 0; i < count; ++i) {
        addresses[i] = ToSockaddr(to[i]);
        messages[i] = {};
        messages[i].msg_hdr.msg_name = &addresses[i];
        messages[i].msg_hdr.msg_namelen = sizeof addresses[i];
        messages[i].msg_hdr.msg_iov = &payload;
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    int sent = 0;
    do {
        sent = sendmmsg(fd_, messages.data(), static_cast<unsigned>(count), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // sendmmsg fails as a whole only when its first message fails. If the third of five fails, the
    // result is 2 without an error, and the caller's next call, starting at the third, meets the
    // error if it persists.
    if (sent < 0) return {0, {errno, std::system_category()}};
    // Given as an error so that a caller looping until its list is empty cannot spin without
    // progress.
    if (sent == 0) return {0, std::make_error_code(std::errc::resource_unavailable_try_again)};
    return {static_cast<std::size_t>(sent), {}};
}

UdpSocket::WaitResult UdpSocket::WaitReadable(const WakeSignal& wake, int timeoutMs) const {
    pollfd watched[2] = {{fd_, POLLIN, 0}, {wake.fd(), POLLIN, 0}};
    const int ready = poll(watched, 2, timeoutMs);
    // An interrupted wait counts as a timeout, so TimedOut can come before timeoutMs has passed.
    if (ready < 0) return errno == EINTR ? WaitResult::TimedOut : WaitResult::Failed;
    if (ready == 0) return WaitResult::TimedOut;
    // Checked before the socket, so a raised signal wins even when a datagram is waiting too.
    if ((watched[1].revents & POLLIN) != 0) return WaitResult::Woken;
    return WaitResult::Readable;
}

std::optional<UdpSocket::Datagram> UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer) const {
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    ssize_t got = 0;
    do {
        got = recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                       reinterpret_cast<sockaddr*>(&from), &fromLength);
    } while (got < 0 && errno == EINTR);
    // Only negative results end here: an empty datagram is valid and comes back with size 0.
    if (got < 0) return std::nullopt;
    return Datagram{static_cast<std::size_t>(got), FromSockaddr(from)};
}
