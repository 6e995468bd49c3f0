#include "CpuAffinity.h"

#include <sched.h>

namespace benchcommon {

std::vector<int> AllowedCpus() {
    cpu_set_t allowed{};
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return {0};
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
    }
    return cpus;
}

void KeepOffCpu(int busyCpu, const std::vector<int>& allowed) {
    cpu_set_t others{};
    CPU_ZERO(&others);
    int count = 0;
    for (const int c : allowed) {
        if (c == busyCpu) continue;
        CPU_SET(c, &others);
        ++count;
    }
    if (count > 0) sched_setaffinity(0, sizeof others, &others);
}

void PinToCpu(int cpu) {
    cpu_set_t only{};
    CPU_ZERO(&only);
    CPU_SET(cpu, &only);
    sched_setaffinity(0, sizeof only, &only);
}

}  // namespace benchcommon
