#pragma once
// A process's resident memory as the kernel reports it in /proc/<pid>/status.
#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace benchcommon {

struct ProcessMemory {
    std::int64_t rssKb = 0;  // VmRSS: resident now
    std::int64_t hwmKb = 0;  // VmHWM: the most it has been resident
};

/// None when the process is gone or its status has no such lines.
std::optional<ProcessMemory> ReadProcessMemory(pid_t pid);

}  // namespace benchcommon
