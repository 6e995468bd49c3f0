#include "PipeIo.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace benchcommon {

bool ReadAll(int fd, void* data, std::size_t size, int timeoutMs) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        pollfd readable{fd, POLLIN, 0};
        if (timeoutMs >= 0 && poll(&readable, 1, timeoutMs) <= 0) return false;
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool SendMark(int fd, char mark) {
    return write(fd, &mark, 1) == 1;
}

}  // namespace benchcommon
