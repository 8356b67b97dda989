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
// The same for every thread of the process together; -1 without the counter.
std::int64_t ProcessHeapAllocations();
// Seconds since the kernel started this process (its exec), from
// /proc/self/stat; the kernel keeps that start in clock ticks (10 ms on most
// systems), so this is no finer. -1 where the system does not say.
double SecondsSinceProcessStart();
}  // namespace ProcessMemory
