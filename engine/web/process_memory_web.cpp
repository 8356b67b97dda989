#include "engine/desktop/process_memory.h"

#include <emscripten/emscripten.h>
#include <emscripten/heap.h>

// A page's memory is its WebAssembly heap, which only grows; nothing counts
// allocations here, and a page cannot look itself up by name.

std::int64_t ProcessMemory::ResidentKilobytes() {
    return static_cast<std::int64_t>(emscripten_get_heap_size() / 1024);
}

std::int64_t ProcessMemory::PeakResidentKilobytes() { return ResidentKilobytes(); }

std::int64_t ProcessMemory::ThreadHeapAllocations() { return -1; }

std::int64_t ProcessMemory::ProcessHeapAllocations() { return -1; }

// A page's start is its navigation, where performance.now() counts from.
double ProcessMemory::SecondsSinceProcessStart() { return emscripten_get_now() / 1000.0; }
