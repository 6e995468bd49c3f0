#pragma once
// The pipes between a benchmark and the child process it measures: one-byte marks one way,
// fixed-size reports the other.
#include <cstddef>

namespace benchcommon {

/// Reads exactly `size` bytes into `data`. False when the pipe closes first or, with
/// `timeoutMs` of 0 or more, when no byte comes for that long.
bool ReadAll(int fd, void* data, std::size_t size, int timeoutMs = -1);

/// Writes the one-byte `mark`; false when the other end is gone.
bool SendMark(int fd, char mark);

}  // namespace benchcommon
