#pragma once
// An IPv4 UDP socket that closes itself, with a wait that a WakeSignal can interrupt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <system_error>

#include "IPEndPoint.h"

class WakeSignal;

class UdpSocket {
  public:
    struct Options {
        bool reuseAddress = false;
        bool broadcast = false;
    };

    /// Opens a socket bound to `local` (address 0 for every interface, port 0 for any free
    /// port). Throws std::system_error naming the step and the endpoint that failed.
    static UdpSocket Bind(const IPEndPoint& local, Options options);

    UdpSocket() = default;
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    /// The port the socket is bound to.
    std::uint16_t LocalPort() const;

    /// Sends one datagram; returns the error, empty on success.
    std::error_code SendTo(std::span<const std::uint8_t> bytes, const IPEndPoint& to) const;

    /// The most destinations that one SendToSeveral hands to the kernel.
    static constexpr std::size_t kMaxBatch = 64;
    struct BatchResult {
        std::size_t sent = 0;   // destinations, from the first on, that the datagram left for
        std::error_code error;  // why the one after them failed; empty when none failed
    };
    /// Sends the same datagram to the first destinations of `to` (up to kMaxBatch) in one
    /// system call, and stops at the first that fails. Fewer may be sent without an error
    /// when the kernel takes only part of a batch: the caller sends the rest again.
    BatchResult SendToSeveral(std::span<const std::uint8_t> bytes,
                              std::span<const IPEndPoint> to) const;

    enum class WaitResult { Readable, TimedOut, Woken, Failed };
    /// Waits until a datagram is ready, the signal is raised or the timeout (ms, -1 for none)
    /// passes.
    WaitResult WaitReadable(const WakeSignal& wake, int timeoutMs) const;

    struct Datagram {
        std::size_t size = 0;
        IPEndPoint sender;
    };
    /// Takes one waiting datagram without blocking; nullopt when none waits or on an error.
    /// A datagram larger than the buffer is cut to it.
    std::optional<Datagram> ReceiveFrom(std::span<std::uint8_t> buffer) const;

  private:
    explicit UdpSocket(int fd) : fd_(fd) {}
    int fd_ = -1;
};

/// The largest payload of one IPv4 UDP datagram.
inline constexpr std::size_t kMaxUdpPayload = 65507;
