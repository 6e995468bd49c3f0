#pragma once
// Keeping a benchmark's measured process and its load on CPUs of their own.
#include <vector>

namespace benchcommon {

/// The CPUs this process may use; {0} when the kernel does not say.
std::vector<int> AllowedCpus();

/// Moves this process off `busyCpu` onto the rest of `allowed`, when there is another one.
void KeepOffCpu(int busyCpu, const std::vector<int>& allowed);

/// Pins this process to `cpu` alone.
void PinToCpu(int cpu);

}  // namespace benchcommon
