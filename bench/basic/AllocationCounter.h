#pragma once
// Counts every operator new of the process, on any thread, so that the relay benchmark can
// report heap allocations per datagram. Linking this file replaces the global allocators.
#include <cstdint>

std::int64_t HeapAllocations();
