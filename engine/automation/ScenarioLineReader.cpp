#include "automation/ScenarioLineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// Reads per call, so that a flood of lines still leaves the frame its time.
constexpr int kMaxReadsPerCall = 16;
constexpr std::size_t kChunkBytes = 4096;

}  // namespace

ScenarioLineReader::ScenarioLineReader(int fd, std::size_t maxLineBytes)
    : fd_(fd), maxLineBytes_(maxLineBytes) {}

ScenarioLineReader::Status ScenarioLineReader::Read(std::vector<std::string>& lines) {
    char chunk[kChunkBytes];
    for (int reads = 0; status_ == Status::Open && reads < kMaxReadsPerCall; ++reads) {
        pollfd waiting{fd_, POLLIN, 0};
        const int ready = poll(&waiting, 1, 0);
        if (ready == 0) break;
        if (ready < 0) {
            if (errno == EINTR) continue;
            error_ = std::string("cannot wait for input: ") + std::strerror(errno);
            status_ = Status::Failed;
            break;
        }
        if ((waiting.revents & POLLNVAL) != 0) {
            error_ = "the input is not open";
            status_ = Status::Failed;
            break;
        }
        // Readable, hung up or in error: read() now returns at once with bytes, 0 or an error.
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            error_ = std::string("cannot read the input: ") + std::strerror(errno);
            status_ = Status::Failed;
        } else if (got == 0) {
            if (!partial_.empty()) lines.push_back(std::move(partial_));
            partial_.clear();
            status_ = Status::Ended;
        } else if (!Take(chunk, static_cast<std::size_t>(got), lines)) {
            error_ = "the line is longer than " + std::to_string(maxLineBytes_) + " bytes";
            partial_.clear();
            status_ = Status::Failed;
        }
    }
    return status_;
}

bool ScenarioLineReader::Take(const char* bytes, std::size_t count,
                              std::vector<std::string>& lines) {
    std::string_view rest(bytes, count);
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        if (partial_.size() + end > maxLineBytes_) return false;
        partial_.append(rest.substr(0, end));
        lines.push_back(std::move(partial_));
        partial_.clear();
        rest.remove_prefix(end + 1);
    }
    if (partial_.size() + rest.size() > maxLineBytes_) return false;
    partial_.append(rest);
    return true;
}

}  // namespace engine
