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
    Stop();
    wake_.Reset();
    thread_ = std::thread(
        [this, open = std::move(open), onDatagram = std::move(onDatagram), timeoutMs,
         beforeWait = std::move(beforeWait)] { Run(open, onDatagram, timeoutMs, beforeWait); });
}

void DatagramListener::Stop() {
    if (!thread_.joinable()) return;
    wake_.Signal();
    thread_.join();
}

void DatagramListener::Run(const Open& open, const OnDatagram& onDatagram, int timeoutMs,
                           const BeforeWait& beforeWait) {
    const UdpSocket* socket = open();
    if (socket == nullptr) return;
    DatagramBatch batch;
    while (true) {
        if (beforeWait) beforeWait();
        const UdpSocket::WaitResult wait = socket->WaitReadable(wake_, timeoutMs);
        if (wait == UdpSocket::WaitResult::Woken) return;
        if (wait == UdpSocket::WaitResult::Failed)
            std::this_thread::sleep_for(kPauseAfterPollFailure);
        if (wait != UdpSocket::WaitResult::Readable) continue;
        for (std::size_t taken = 0; taken < kMaxDatagramsPerWake;) {
            const std::size_t count = batch.ReceiveFrom(*socket);
            for (std::size_t i = 0; i < count; ++i) onDatagram(batch.bytes(i), batch.sender(i));
            if (count < DatagramBatch::kSize) break;  // the socket is empty
            taken += count;
        }
    }
}
