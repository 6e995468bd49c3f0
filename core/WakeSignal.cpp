/*
 * Keeps a wake-up flag in an eventfd counter: Signal makes the descriptor readable, and it stays
 * readable for pollers until Reset reads the counter back to zero.
 */
#include "WakeSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw std::system_error(errno, std::system_category(), "eventfd failed");
}

WakeSignal::~WakeSignal() {
    close(fd_);
}

void WakeSignal::Signal() {
    const std::uint64_t one = 1;
    // Only fails when the counter is saturated, which still leaves it readable.
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void WakeSignal::Reset() {
    std::uint64_t value = 0;
    // One read clears any number of signals, and the non-blocking descriptor lets it return at
    // once when none is pending.
    [[maybe_unused]] const ssize_t got = read(fd_, &value, sizeof value);
}
