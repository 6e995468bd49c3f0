#pragma once
// One socket that plays many devices on loopback: device k is 127.0.0.k on the wire's port, and
// the destination of each datagram tells them apart, so a test sees which device each datagram
// went to and the order of a server's walk over several devices.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "IPEndPoint.h"
#include "Loopback.h"
#include "UDPEvent.h"

namespace testsupport {

inline constexpr auto kWireWaitLimit = std::chrono::milliseconds(2000);

/// One datagram as it arrived: which loopback address it was sent to, and its text.
struct Delivery {
    std::uint32_t to = 0;
    std::string text;
};

/// One socket that plays every device: device k is 127.0.0.k on the wire's port, and the
/// destination of each datagram tells them apart. Datagrams queue in the order they were sent.
class Wire {
  public:
    Wire() : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "wire socket");
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            throw std::system_error(errno, std::generic_category(), "wire bind");
        socklen_t length = sizeof local;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length);
        port_ = ntohs(local.sin_port);
    }
    ~Wire() { ::close(fd_); }
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    std::uint16_t port() const { return port_; }
    /// The endpoint of device k (1 to 254).
    IPEndPoint Device(int k) const { return {kLoopbackNet + static_cast<std::uint32_t>(k), port_}; }

    /// The next datagram, or nullopt when none comes within the limit.
    std::optional<Delivery> Next(std::chrono::milliseconds limit = kWireWaitLimit) {
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(limit.count())) <= 0) return std::nullopt;
        char buffer[2048];
        char control[256];
        iovec part{buffer, sizeof buffer};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t size = ::recvmsg(fd_, &message, 0);
        if (size < 0) return std::nullopt;
        Delivery delivery;
        delivery.text.assign(buffer, static_cast<std::size_t>(size));
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info{};
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                delivery.to = ntohl(info.ipi_addr.s_addr);
            }
        }
        return delivery;
    }

    /// The next datagram whose name is not `skipped` (discovery pings run alongside).
    std::optional<Delivery> NextExcept(std::string_view skipped,
                                       std::chrono::milliseconds limit = kWireWaitLimit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            std::optional<Delivery> next = Next(left);
            if (!next || CallbackNameOf(next->text) != skipped) return next;
        }
    }

  private:
    int fd_;
    std::uint16_t port_ = 0;
};

}  // namespace testsupport
