/*
 * Runs one thread that waits for a socket, drains it in batches and passes each datagram to a
 * callback. The controlling side steers it through flags under stateLock_, using the wake signal
 * to break a socket wait and the condition variable to announce state changes both ways. The
 * thread_ object itself is outside that lock, so Start, Stop and Pause must not overlap each
 * other.
 */
#include "DatagramListener.h"

#include <chrono>
#include <utility>

#include "DatagramBatch.h"

namespace {

constexpr std::size_t kMaxDatagramsPerWake = 64;  // then the wake-up signal is looked at again
constexpr auto kPauseAfterPollFailure = std::chrono::milliseconds(10);

}  // namespace

void DatagramListener::Start(Open open, OnDatagram onDatagram, int timeoutMs,
                             BeforeWait beforeWait) {
    // The old thread must be gone first: assigning to a joinable std::thread ends the program, and
    // the old thread could still read the flags cleared below.
    Stop();
    wake_.Reset();
    {
        const std::lock_guard lock(stateLock_);
        stopping_ = pauseWanted_ = paused_ = finished_ = false;
    }
    thread_ = std::thread(
        [this, open = std::move(open), onDatagram = std::move(onDatagram), timeoutMs,
         beforeWait = std::move(beforeWait)] { Run(open, onDatagram, timeoutMs, beforeWait); });
}

void DatagramListener::Stop() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(stateLock_);
        stopping_ = true;
    }
    // Both calls are needed: a paused thread sleeps on the condition variable, a listening one in
    // the socket wait.
    stateChanged_.notify_all();
    wake_.Signal();
    thread_.join();
}

void DatagramListener::Pause() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(stateLock_);
    // Right after a Resume the thread may not have left its pause yet. Asking again here keeps it
    // there without another signal.
    if (paused_ || finished_) {
        pauseWanted_ = !finished_;
        return;
    }
    pauseWanted_ = true;
    lock.unlock();
    wake_.Signal();
    lock.lock();
    stateChanged_.wait(lock, [this] { return paused_ || finished_; });
}

void DatagramListener::Resume() {
    {
        const std::lock_guard lock(stateLock_);
        if (!pauseWanted_) return;
        pauseWanted_ = false;
    }
    stateChanged_.notify_all();
}

bool DatagramListener::StayWhilePaused() {
    // Reset comes before the flags are read. A request made after it signals again and ends the
    // next wait; resetting later could wipe out a signal whose flag was not seen.
    wake_.Reset();
    std::unique_lock lock(stateLock_);
    if (stopping_) return false;
    if (!pauseWanted_) return true;
    paused_ = true;
    stateChanged_.notify_all();
    stateChanged_.wait(lock, [this] { return !pauseWanted_ || stopping_; });
    paused_ = false;
    return !stopping_;
}

void DatagramListener::Finished() {
    {
        const std::lock_guard lock(stateLock_);
        finished_ = true;
    }
    stateChanged_.notify_all();
}

void DatagramListener::Run(const Open& open, const OnDatagram& onDatagram, int timeoutMs,
                           const BeforeWait& beforeWait) {
    // A Pause waiting for this thread returns once it has ended, whichever way it ends.
    struct AtEnd {
        DatagramListener& listener;
        ~AtEnd() { listener.Finished(); }
    } atEnd{*this};
    const UdpSocket* socket = open();
    if (socket == nullptr) return;
    DatagramBatch batch;
    while (true) {
        if (beforeWait) beforeWait();
        const UdpSocket::WaitResult wait = socket->WaitReadable(wake_, timeoutMs);
        if (wait == UdpSocket::WaitResult::Woken) {
            if (!StayWhilePaused()) return;
            continue;
        }
        // Without this sleep, a poll that keeps failing at once would spin the loop.
        if (wait == UdpSocket::WaitResult::Failed)
            std::this_thread::sleep_for(kPauseAfterPollFailure);
        if (wait != UdpSocket::WaitResult::Readable) continue;
        // Four full batches of 16 reach the limit of 64. With 21 datagrams waiting, the second
        // call brings 5 and ends the round.
        for (std::size_t taken = 0; taken < kMaxDatagramsPerWake;) {
            const std::size_t count = batch.ReceiveFrom(*socket);
            for (std::size_t i = 0; i < count; ++i) onDatagram(batch.bytes(i), batch.sender(i));
            if (count < DatagramBatch::kSize) break;  // the socket is empty
            taken += count;
        }
    }
}
