#pragma once
// Receive buffers for several datagrams taken in one system call, so that a listener under
// load makes one call per batch instead of one per datagram (and no last call that only
// finds the socket empty).
#include <sys/socket.h>

#include <netinet/in.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "IPEndPoint.h"
#include "UdpSocket.h"

class DatagramBatch {
  public:
    static constexpr std::size_t kSize = 16;

    /// Room for kSize datagrams of the largest payload. The memory is not written here, so
    /// the pages that only small datagrams reach are never touched.
    DatagramBatch();

    /// Takes up to kSize waiting datagrams without blocking; returns how many (0 when none
    /// waits or on an error). A datagram keeps every byte: the buffers hold the largest.
    std::size_t ReceiveFrom(const UdpSocket& socket);

    /// The bytes and the sender of datagram `i` of the last ReceiveFrom.
    std::span<const std::uint8_t> bytes(std::size_t i) const;
    IPEndPoint sender(std::size_t i) const;

  private:
    static constexpr std::size_t kBufferSize = kMaxUdpPayload + 1;

    std::unique_ptr<std::uint8_t[]> storage_;
    std::array<iovec, kSize> buffers_{};
    std::array<sockaddr_in, kSize> senders_{};
    std::array<mmsghdr, kSize> messages_{};
};
