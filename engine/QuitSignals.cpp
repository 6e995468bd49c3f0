/*
 * Turns the first quit signal into state the program can look at between frames. The constructor
 * makes a non-blocking eventfd, publishes it and then installs the handler; the handler stores the
 * signal's number and writes to the eventfd, so received() and a poll() on the descriptor both
 * report it. The state sits in file globals because a signal handler is given no object.
 */
#include "QuitSignals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// The handler sees only these; both are lock-free, so reading and writing them there is safe.
std::atomic<int> gReceived{0};
// -1 while no catcher is alive, which the constructor checks.
std::atomic<int> gWakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnQuitSignal(int signalNumber) {
    int none = 0;
    // Succeeds only while gReceived is 0. After SIGTERM, a SIGINT (2) fails here and exits with
    // 130.
    if (!gReceived.compare_exchange_strong(none, signalNumber)) {
        // The second one: whoever sends it does not want to wait for the quit path.
        _exit(128 + signalNumber);
    }
    // write() may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(gWakeFd.load(), &one, sizeof one);
    errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals() {
    if (gWakeFd.load() >= 0) throw std::logic_error("only one QuitSignals may be alive at a time");
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) throw std::system_error(errno, std::system_category(), "eventfd failed");
    // Both globals are set before the first sigaction, since a signal may arrive as soon as a
    // handler is in.
    gReceived = 0;
    gWakeFd = wakeFd_;

    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (sigaction(kSignals[i], nullptr, &previous_[i]) != 0) continue;
        // Leaves installed_ false, so the destructor doesn't touch this signal.
        if (previous_[i].sa_handler == SIG_IGN) continue;
        installed_[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    // Follows the restored handlers, so that a later signal doesn't write to a closed descriptor.
    gWakeFd = -1;
    close(wakeFd_);
}

int QuitSignals::received() const {
    return gReceived.load();
}

bool QuitSignals::catches(int signalNumber) const {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signalNumber) return installed_[i];
    }
    return false;
}

std::string QuitSignals::Name(int signalNumber) {
    switch (signalNumber) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signalNumber);
    }
}

}  // namespace engine
