#pragma once
// The cube demo's host as the program runs it, in a child process pinned to one CPU: a world
// with the network object's endpoint and BasicServer, a frame every 1/60 s, the endpoint's
// dispatcher once per frame, its log lines written (to a pipe the parent counts). The child
// times every frame; between BeginWindow and EndWindow it gives the frames' durations, with a
// frame still running at the end counted for as long as it has run so far.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "OwnedFd.h"

namespace floodbench {

struct FrameFigures {
    std::int64_t frames = 0;  // frames that ended in the window (plus one still running)
    double p50Ms = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
    double peakRssMb = 0.0;  // the child's VmHWM at the window's end
};

class FramedHost {
  public:
    /// Starts the host on port `port` of every address and returns once it listens. Throws
    /// std::runtime_error with the reason when it does not.
    FramedHost(std::uint16_t port, int cpu);
    ~FramedHost();  // stops the child, killing it if a frame holds it for long
    FramedHost(const FramedHost&) = delete;
    FramedHost& operator=(const FramedHost&) = delete;

    void BeginWindow();
    FrameFigures EndWindow();
    /// Bytes of log the host wrote so far.
    std::uint64_t LogBytes() const { return logBytes_.load(); }

  private:
    void Stop();

    pid_t pid_ = -1;
    relaybench::OwnedFd control_;  // to the child: 'b', 'e'; closed to stop it
    relaybench::OwnedFd report_;   // from the child: 'r' once it listens, a FrameFigures per 'e'
    relaybench::OwnedFd log_;      // the child's standard error
    std::atomic<std::uint64_t> logBytes_{0};
    std::jthread logReader_;
};

}  // namespace floodbench
