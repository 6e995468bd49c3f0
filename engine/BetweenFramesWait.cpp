/*
 * Spends the time until the next frame running the world's between-frames hooks instead of only
 * sleeping. Until begins the phase if needed, then alternates between a turn of work and a wait on
 * the descriptors the hooks asked to watch. When events stream in, wake-ups are spaced at least an
 * interval apart so that several are handled together. The phase stays open across calls to Until,
 * and Suspend ends it.
 */
#include "BetweenFramesWait.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "World.h"

namespace engine {
namespace {

// Time constant of the fading event count, in intervals. A steady two events per interval settles
// near 2 / (1 - e^-0.1), about 21.
constexpr double kFadeIntervals = 10.0;

}  // namespace

BetweenFramesWait::BetweenFramesWait(World& world, Platform& platform,
                                     std::function<bool()> keepWaiting)
    : world_(world), platform_(platform), keepWaiting_(std::move(keepWaiting)) {}

void BetweenFramesWait::Until(double platformSeconds) {
    // The deadline comes in platform time and is carried over to Clock as a remaining duration;
    // one already past becomes zero.
    const double seconds = platformSeconds - platform_.Now();
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(seconds > 0.0 ? seconds : 0.0));
    if (!world_.HasBetweenFramesHooks()) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    Begin();
    while (true) {
        Turn();
        const Clock::time_point now = Clock::now();
        // Checked after the turn, so the hooks run at least once even when the deadline has
        // passed.
        if (!keepWaiting_() || now >= deadline) return;
        if (step_.workLeft) continue;  // still running: no wake-up needed
        const Clock::time_point earliest = lastWake_ + interval;
        // Sleeping here lets more events gather before the next turn, but only if nothing is ready
        // yet; the deadline still cuts the sleep short.
        if (Streaming() && now < earliest && !ReadyNow()) {
            std::this_thread::sleep_until(std::min(earliest, deadline));
            NoteWake(Clock::now());
            continue;
        }
        // Returns at once, without a wake-up, when something is ready already.
        if (!WaitForReady(deadline)) return;
        NoteWake(Clock::now());
    }
}

void BetweenFramesWait::Suspend() {
    // Without an open phase there is nothing to hand back, so repeated calls are harmless.
    if (!begun_) return;
    begun_ = false;
    step_.phase = BetweenFramesStep::Phase::End;
    world_.RunBetweenFrames(step_);
}

void BetweenFramesWait::Begin() {
    if (begun_) return;
    begun_ = true;
    step_.phase = BetweenFramesStep::Phase::Begin;
    world_.RunBetweenFrames(step_);
}

void BetweenFramesWait::Turn() {
    step_.phase = BetweenFramesStep::Phase::Turn;
    // Results of the previous turn are cleared first, since the hooks add to the count and the
    // watch list.
    step_.workLeft = false;
    step_.handled = 0;
    step_.watch.clear();
    world_.RunBetweenFrames(step_);
    const Clock::time_point now = Clock::now();
    const double intervals = std::chrono::duration<double>(now - recentAt_).count() /
                             std::chrono::duration<double>(interval).count();
    // The old count fades by the time passed before the new events are added: 20 events ten
    // intervals ago count as about 7.4.
    recentEvents_ =
        recentEvents_ * std::exp(-intervals / kFadeIntervals) + static_cast<double>(step_.handled);
    recentAt_ = now;
}

bool BetweenFramesWait::Streaming() const {
    // Over ten intervals' fade, more than one event per interval.
    return recentEvents_ > kFadeIntervals;
}

bool BetweenFramesWait::ReadyNow() {
    // A zero timeout makes ppoll return at once, so this only looks and does not wait.
    const timespec none{0, 0};
    return !step_.watch.empty() && PollWatched(none) > 0;
}

int BetweenFramesWait::PollWatched(const timespec& timeout) {
    polled_.clear();
    for (const int fd : step_.watch) polled_.push_back({fd, POLLIN, 0});
    return ppoll(polled_.data(), static_cast<nfds_t>(polled_.size()), &timeout, nullptr);
}

bool BetweenFramesWait::WaitForReady(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (step_.watch.empty()) {
        std::this_thread::sleep_until(deadline);
        return false;
    }
    // ppoll takes whole seconds and the remaining nanoseconds apart: 2.5 seconds becomes 2 and
    // 500,000,000.
    const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                           static_cast<long>(left.count() % 1'000'000'000)};
    // Only a timeout gives 0 and ends the wait; an interruption gives -1 and counts as a reason to
    // turn.
    return PollWatched(timeout) != 0;  // an interrupted wait just turns once more
}

void BetweenFramesWait::NoteWake(Clock::time_point when) {
    lastWake_ = when;
}

}  // namespace engine
