#pragma once
// The receiving thread of both endpoint halves: it waits on a socket and a wake-up signal,
// reads every waiting datagram in batches, and hands each one to a callback on its own
// thread. Stop (or the destructor) wakes it and waits for it to end, so closing never hangs.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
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

    /// Has the thread stop reading and wait, and returns once it does (or has ended): every
    /// datagram it read has been handed on, and the caller may read the socket itself.
    void Pause();
    /// Lets a paused thread read again.
    void Resume();

  private:
    void Run(const Open& open, const OnDatagram& onDatagram, int timeoutMs,
             const BeforeWait& beforeWait);
    /// After a wake-up: waits while a pause is asked for; false when the thread is to end.
    bool StayWhilePaused();
    void Finished();

    WakeSignal wake_;
    std::mutex stateLock_;
    std::condition_variable stateChanged_;
    bool stopping_ = false;
    bool pauseWanted_ = false;
    bool paused_ = false;
    bool finished_ = false;
    std::thread thread_;
};
