/*
 * A watcher thread ends the process when it is still running a grace period after a quit signal.
 * It sleeps in poll on stopFd_ and the signals' wake descriptor; the destructor writes to stopFd_,
 * which ends either wait, and then joins. The QuitSignals object is held by reference, so it must
 * outlive this one.
 */
#include "QuitDeadline.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <system_error>

#include "QuitSignals.h"
#include "log/Log.h"

namespace engine {
namespace {

// poll() that a signal to this thread does not cut short: the number of readable
// descriptors, 0 on timeout, -1 when poll itself fails.
int PollReadable(std::span<pollfd> fds, int timeoutMs) {
    int ready = 0;
    do {
        ready = poll(fds.data(), fds.size(), timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

}  // namespace

QuitDeadline::QuitDeadline(const QuitSignals& signals, std::chrono::milliseconds grace)
    : stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (stopFd_ < 0) throw std::system_error(errno, std::system_category(), "eventfd failed");
    thread_ = std::thread([this, &signals, grace] { Watch(signals, grace); });
}

QuitDeadline::~QuitDeadline() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
    // Joined before the close, so the thread never polls a closed descriptor.
    thread_.join();
    close(stopFd_);
}

void QuitDeadline::Watch(const QuitSignals& signals, std::chrono::milliseconds grace) const {
    pollfd stopOrSignal[2] = {{stopFd_, POLLIN, 0}, {signals.wakeFd(), POLLIN, 0}};
    // Waits without a time limit; a stop wins when both descriptors are readable.
    if (PollReadable(stopOrSignal, -1) <= 0 || (stopOrSignal[0].revents & POLLIN) != 0) return;
    pollfd stop[1] = {{stopFd_, POLLIN, 0}};
    // Readable: the program ended in time.
    if (PollReadable(stop, static_cast<int>(grace.count())) != 0) return;
    const int signalNumber = signals.received();
    Log::Error("still running " + std::to_string(grace.count()) + " ms after " +
               QuitSignals::Name(signalNumber) + ": ending at once");
    std::fflush(nullptr);
    // _Exit skips destructors and exit handlers, hence the explicit flush before it. The status
    // follows the shell convention: SIGTERM, 15, gives 143.
    std::_Exit(128 + signalNumber);
}

}  // namespace engine
