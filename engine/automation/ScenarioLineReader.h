#pragma once
// Takes a scenario's lines from a descriptor (standard input) as they arrive, between frames and
// never blocking one: poll() says whether bytes wait, and read() takes only those. The
// descriptor's own flags stay as they are, since a shell or harness may share it. A line is
// handed out once its end has come (or the input's end); one longer than the limit is refused
// before it is kept, so a stream without line ends cannot grow the memory.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class ScenarioLineReader {
  public:
    static constexpr std::size_t kMaxLineBytes = 4096;

    enum class Status { Open, Ended, Failed };

    /// Reads `fd`, which it does not own and which must stay open while it reads.
    explicit ScenarioLineReader(int fd, std::size_t maxLineBytes = kMaxLineBytes);

    /// Appends to `lines` the complete lines that wait now, without their line ends. Ended once
    /// the input has ended (its last line, even without an end, is among `lines`); Failed when
    /// a line is too long or reading fails, with error() saying which. Once not Open, it reads
    /// no more.
    Status Read(std::vector<std::string>& lines);

    const std::string& error() const { return error_; }

  private:
    // Takes in one read's bytes; false when the line being gathered grows too long.
    bool Take(const char* bytes, std::size_t count, std::vector<std::string>& lines);

    int fd_;
    std::size_t maxLineBytes_;
    std::string partial_;  // the line gathered so far, waiting for its end
    Status status_ = Status::Open;
    std::string error_;
};

}  // namespace engine
