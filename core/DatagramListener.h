#pragma once
// The receiving thread of both endpoint halves: it waits on a socket and a wake-up signal,
// reads every waiting datagram in batches, and hands each one to a callback on its own
// thread. Stop (or the destructor) wakes it and waits for it to end, so closing never hangs.
#include <cstdint>
#include <functional>
#include <span>
#include <thread>

#include "IPEndPoint.h"
#include "UdpSocket.h"
#include "WakeSignal.h"

class DatagramListener {
  public:
    /// Runs first on the listener's thread; the socket to listen on, or null to end at once.
    /// It may bind the socket itself (the client half binds in the background).
    using Open = std::function<const UdpSocket*()>;
    /// One received datagram; runs on the listener's thread.
    using OnDatagram =
        std::function<void(std::span<const std::uint8_t> bytes, const IPEndPoint& sender)>;
    /// Runs before each wait (the server half reports its state there).
    using BeforeWait = std::function<void()>;

    DatagramListener() = default;
    ~DatagramListener() { Stop(); }
    DatagramListener(const DatagramListener&) = delete;
    DatagramListener& operator=(const DatagramListener&) = delete;

    /// Starts the thread; a listener that runs is stopped first. `timeoutMs` bounds each wait
    /// (-1: none), so a listener also notices the end of its socket without the signal.
    void Start(Open open, OnDatagram onDatagram, int timeoutMs, BeforeWait beforeWait = {});
    /// Wakes the thread and waits until it has ended.
    void Stop();
    bool running() const { return thread_.joinable(); }

  private:
    void Run(const Open& open, const OnDatagram& onDatagram, int timeoutMs,
             const BeforeWait& beforeWait);

    WakeSignal wake_;
    std::thread thread_;
};
