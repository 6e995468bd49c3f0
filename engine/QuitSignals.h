#pragma once
// Catches SIGTERM, SIGINT and SIGHUP so that the main loop can end the program the normal way
// (the scene's quit steps tell the players, sockets close) instead of dying on the spot. The
// handler only records the signal and writes to a wake-up descriptor; a second signal ends the
// process at once, for a quit that hangs. A signal that was ignored when the catcher came
// (nohup, a shell's background job) stays ignored.
//
// One catcher at a time: it installs its handlers when made and puts back the ones it found
// when it goes.
#include <array>
#include <csignal>
#include <string>

namespace engine {

class QuitSignals {
  public:
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

    /// Throws std::system_error when the wake-up descriptor cannot be made, and
    /// std::logic_error when another catcher is alive.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The first signal caught, or 0.
    int received() const;
    /// Becomes readable when the first signal is caught (for a thread waiting in poll()).
    int wakeFd() const { return wakeFd_; }
    /// Whether the catcher took over this signal (false when it was ignored before).
    bool catches(int signalNumber) const;

    /// "SIGTERM", "SIGINT", "SIGHUP", or "signal N".
    static std::string Name(int signalNumber);

  private:
    int wakeFd_ = -1;
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
};

}  // namespace engine
