#pragma once
// Counts every operator new of the process, on any thread, so a benchmark can report heap
// allocations per message.
#include <cstdint>

std::int64_t AllocationCount();
