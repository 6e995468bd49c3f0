/*
 * Points 16 receive slots at equal slices of one memory block and fills them with a single
 * recvmmsg call. The spans from bytes look straight into that block, so they hold good only until
 * the next ReceiveFrom.
 */
#include "DatagramBatch.h"

#include "SocketAddress.h"

#include <arpa/inet.h>

#include <cerrno>

DatagramBatch::DatagramBatch()
    : storage_(std::make_unique_for_overwrite<std::uint8_t[]>(kSize * kBufferSize)) {}

std::size_t DatagramBatch::ReceiveFrom(const UdpSocket& socket) {
    // recvmmsg writes into these headers, the address length among them, so every slot is set up
    // afresh before each call.
    for (std::size_t i = 0; i < kSize; ++i) {
        buffers_[i] = {storage_.get() + i * kBufferSize, kBufferSize};
        messages_[i] = {};
        messages_[i].msg_hdr.msg_name = &senders_[i];
        messages_[i].msg_hdr.msg_namelen = sizeof senders_[i];
        messages_[i].msg_hdr.msg_iov = &buffers_[i];
        messages_[i].msg_hdr.msg_iovlen = 1;
    }
    int got = 0;
    do {
        got = recvmmsg(socket.fd(), messages_.data(), kSize, MSG_DONTWAIT, nullptr);
    } while (got < 0 && errno == EINTR);
    return got < 0 ? 0 : static_cast<std::size_t>(got);
}

std::span<const std::uint8_t> DatagramBatch::bytes(std::size_t i) const {
    return {storage_.get() + i * kBufferSize, messages_[i].msg_len};
}

IPEndPoint DatagramBatch::sender(std::size_t i) const {
    return FromSockaddr(senders_[i]);
}
