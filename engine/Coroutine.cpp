/*
 * Each awaiter stores one wake condition in the routine's promise, Due tests it, and Resume clears
 * it before running the body on to its next wait. Due ranks the three: a condition first, then a
 * frame, then a time.
 */
#include "Coroutine.h"

#include <exception>
#include <string>

#include "Time.h"
#include "log/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("timed routine failed: ") + e.what());
    } catch (...) {
        Log::Error("timed routine failed with an unknown error");
    }
}

bool Routine::Due(double scaledTime, long long frame) const {
    if (Done()) return false;
    const promise_type& p = handle_.promise();
    if (p.until) return p.until();
    // Strictly later: a routine that awaits NextFrame in frame 7 is due from frame 8.
    if (p.wakeFrame >= 0) return frame > p.wakeFrame;
    return scaledTime >= p.wakeAt;
}

void Routine::Resume() {
    if (Done()) return;
    promise_type& p = handle_.promise();
    // Cleared before the body runs, because the next await writes only its own field; a stale
    // wakeFrame would hide a new wakeAt.
    p.until = nullptr;
    p.wakeFrame = -1;
    p.wakeAt = 0.0;
    handle_.resume();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Time::time() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().until = condition;
}

}  // namespace engine
