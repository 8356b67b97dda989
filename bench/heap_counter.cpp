// A heap-allocation counter loaded into the game with LD_PRELOAD, so a
// --bench-frames run can report every allocation its frames make: malloc,
// calloc, realloc and the aligned forms, from our code, the C++ library, SDL
// and the GL driver alike (operator new ends in malloc). The game finds
// `OvelaHeapAllocations` at start-up; without this library it reports none.
//
//   LD_PRELOAD=build/bench/libovela_heap_counter.so build/app/ovela --bench-frames 600 ...
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

// glibc's own allocator under its public names, so counting needs no dlsym
// (which itself allocates) and no start-up order.
// NOLINTBEGIN(bugprone-reserved-identifier): glibc's names, not ours to choose
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// Per thread, so the game's frame is counted apart from the driver's
// rasterising threads; the initial-exec model keeps the first touch from
// allocating.
__attribute__((tls_model("initial-exec"))) thread_local std::uint64_t threadCount = 0;
// Every thread's together: the driver's rasterisers, the sound's mixer and the
// navigation workers allocate on a frame's behalf too.
std::atomic<std::uint64_t> processCount{0};

void Count() {
    ++threadCount;
    processCount.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {

// Allocations made so far by the calling thread.
__attribute__((visibility("default"))) std::uint64_t OvelaHeapAllocations() { return threadCount; }

// Allocations made so far by every thread of the process.
__attribute__((visibility("default"))) std::uint64_t OvelaProcessHeapAllocations() {
    return processCount.load(std::memory_order_relaxed);
}

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    Count();
    return __libc_realloc(memory, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* memory = __libc_memalign(alignment, size);
    if (!memory) return ENOMEM;
    *out = memory;
    return 0;
}

}  // extern "C"
