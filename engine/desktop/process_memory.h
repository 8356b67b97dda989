#pragma once

#include <cstdint>

// The process's memory and heap figures for the --bench-frames report.
namespace ProcessMemory {
// Resident set now, in KiB; 0 where the system does not say. Reads
// /proc/self/statm into a stack buffer: safe to call inside a frame.
std::int64_t ResidentKilobytes();
// The most the resident set has been, in KiB.
std::int64_t PeakResidentKilobytes();
// Heap allocations made so far by the calling thread, when the heap counter
// is preloaded (bench/heap_counter.cpp); -1 without it.
std::int64_t ThreadHeapAllocations();
}  // namespace ProcessMemory
