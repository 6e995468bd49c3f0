#include "ProcessMemory.h"

#include <fstream>
#include <limits>
#include <string>

namespace benchcommon {

std::optional<ProcessMemory> ReadProcessMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    ProcessMemory memory;
    bool rss = false;
    bool hwm = false;
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") rss = static_cast<bool>(status >> memory.rssKb);
        if (key == "VmHWM:") hwm = static_cast<bool>(status >> memory.hwmKb);
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (!rss || !hwm) return std::nullopt;
    return memory;
}

}  // namespace benchcommon
