/*
 * Gives SQLite a heap that keeps freed blocks for reuse. Install hands SQLite a table of
 * callbacks; a request of up to kLargest bytes is rounded up to a size class and served from that
 * class's spare list, or from malloc when the list is empty. The header in front of each block
 * records its class, so a free needs only the pointer to find the right list. One mutex guards the
 * lists, and malloc and free run outside it.
 */
#include "engine/store/sqlite_memory.h"

#include "platform/log.h"

#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace SqliteMemory {
namespace {

constexpr std::size_t kClasses = 8;  // 32, 64, ... 4096
// 32 << 7 is 4096, so the last list index, 7, holds the largest blocks, and kDirect (8) must never
// index `spare`.
static_assert(kSmallest << (kClasses - 1) == kLargest);
constexpr std::size_t kDirect = kClasses;  // a block from the C heap, freed back to it

// Each block starts with its class and the bytes usable after the header,
// which keeps the caller's pointer aligned to 16 bytes.
struct alignas(16) Header {
    std::size_t sizeClass;
    std::size_t usable;
};

// The link overlays the caller's bytes while a block is spare, leaving the header before it intact
// for the next use.
struct FreeBlock {
    FreeBlock* next;
};

// SQLite calls from any thread that uses a connection; its own memory
// mutex is off unless memory statistics are, so the lists keep their own.
std::mutex mutex;
std::array<FreeBlock*, kClasses> spare{};

// Smallest class that fits: 100 bytes pass 32 and 64 and give class 2 (128). Callers keep `bytes`
// within kLargest, or the result would overrun `spare`.
std::size_t ClassOf(std::size_t bytes) {
    std::size_t sizeClass = 0;
    while ((kSmallest << sizeClass) < bytes) ++sizeClass;
    return sizeClass;
}

Header* HeaderOf(void* memory) { return static_cast<Header*>(memory) - 1; }

void* Allocate(int requested) {
    if (requested <= 0) return nullptr;
    const auto bytes = static_cast<std::size_t>(requested);
    if (bytes > kLargest) {
        auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
        if (!header) return nullptr;
        *header = {kDirect, bytes};
        return header + 1;
    }
    const std::size_t sizeClass = ClassOf(bytes);
    {
        const std::lock_guard lock(mutex);
        if (FreeBlock* block = spare[sizeClass]) {
            spare[sizeClass] = block->next;
            return block;
        }
    }
    const std::size_t usable = kSmallest << sizeClass;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + usable));
    if (!header) return nullptr;
    *header = {sizeClass, usable};
    return header + 1;
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = HeaderOf(memory);
    if (header->sizeClass == kDirect) {
        std::free(header);
        return;
    }
    const std::lock_guard lock(mutex);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = spare[header->sizeClass];
    spare[header->sizeClass] = block;
}

int SizeOf(void* memory) { return memory ? static_cast<int>(HeaderOf(memory)->usable) : 0; }

void* Reallocate(void* memory, int requested) {
    if (!memory) return Allocate(requested);
    if (requested <= SizeOf(memory)) return memory;
    void* moved = Allocate(requested);
    if (!moved) return nullptr;  // SQLite keeps the old block on failure
    // The new block is larger than the old one's usable size here, so copying all of it fits.
    std::memcpy(moved, memory, static_cast<std::size_t>(SizeOf(memory)));
    Free(memory);
    return moved;
}

// Must agree with the size Allocate really gives: 100 becomes 128, while 5000 stays 5000.
int RoundUp(int requested) {
    if (requested <= 0) return requested;
    const auto bytes = static_cast<std::size_t>(requested);
    return bytes > kLargest ? requested : static_cast<int>(kSmallest << ClassOf(bytes));
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

bool Install() {
    // The static runs the configuration once, and later calls return the first result.
    static const bool installed = [] {
        static const sqlite3_mem_methods methods{Allocate, Free, Reallocate, SizeOf,
                                                 RoundUp,  Init, Shutdown,   nullptr};
        const int code = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
        if (code != SQLITE_OK) {
            Log::Debug("SQLite keeps its own heap (it was in use before the game's): ",
                       sqlite3_errstr(code), ".");
        }
        return code == SQLITE_OK;
    }();
    return installed;
}

std::size_t spareBlocks() {
    const std::lock_guard lock(mutex);
    std::size_t count = 0;
    for (const FreeBlock* list : spare) {
        for (const FreeBlock* block = list; block; block = block->next) ++count;
    }
    return count;
}

}  // namespace SqliteMemory
