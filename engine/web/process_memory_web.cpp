#include "engine/desktop/process_memory.h"

#include <emscripten/heap.h>

// A page's memory is its WebAssembly heap, which only grows; nothing counts
// allocations here, and a page cannot look itself up by name.

std::int64_t ProcessMemory::ResidentKilobytes() {
    return static_cast<std::int64_t>(emscripten_get_heap_size() / 1024);
}

std::int64_t ProcessMemory::PeakResidentKilobytes() { return ResidentKilobytes(); }

std::int64_t ProcessMemory::ThreadHeapAllocations() { return -1; }
