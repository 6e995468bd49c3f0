#pragma once
// An eventfd that a thread blocked in poll() watches beside its socket, so that closing an
// endpoint wakes its listener (closing a socket from another thread does not, on Linux).
class WakeSignal {
  public:
    WakeSignal();  // throws std::system_error when no descriptor is left
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void Signal();
    /// Clears a signal so that the next listener waits again.
    void Reset();
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};
