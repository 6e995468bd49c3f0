#pragma once
// Counts every operator new of the process, on any thread, so that a benchmark can report heap
// allocations per message. Linking this library replaces the global allocators.
#include <cstdint>

std::int64_t HeapAllocations();
