#include "engine/physics/physics_allocator.h"

#include <bullet/LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Payload sizes of the recycled blocks; larger requests go straight to the heap.
constexpr std::array<std::size_t, 8> kClassSizes{32, 64, 128, 256, 512, 1024, 2048, 4096};
constexpr std::uint32_t kUnpooled = 0xFFFFFFFFu;

// Sits in front of every block; 16 bytes keep the payload as aligned as malloc's.
struct alignas(16) Header {
    std::uint32_t sizeClass;
};
static_assert(sizeof(Header) == 16);

// A free block keeps its header, so its size class stays readable, and links to
// the next free block of its class through the first bytes of its payload.
struct FreeBlock {
    Header header;
    FreeBlock* next;
};
static_assert(offsetof(FreeBlock, next) == sizeof(Header));

std::array<FreeBlock*, kClassSizes.size()> freeLists{};
// Fresh blocks of each class are cut in turn from slabs of their own, so the
// bodies, shapes and broadphase nodes Bullet walks every step lie side by
// side instead of scattered between the game's objects; the solver and the
// broadphase then miss the cache far less on a large scene.
constexpr std::size_t kSlabBytes = std::size_t{64} * 1024;
std::array<char*, kClassSizes.size()> slabNext{};
std::array<char*, kClassSizes.size()> slabEnd{};
std::uint64_t heapAllocations = 0;

std::uint32_t ClassOf(std::size_t size) {
    for (std::size_t i = 0; i < kClassSizes.size(); ++i) {
        if (size <= kClassSizes[i]) return static_cast<std::uint32_t>(i);
    }
    return kUnpooled;
}

void* CutFresh(std::uint32_t sizeClass) {
    const std::size_t blockBytes = sizeof(Header) + kClassSizes[sizeClass];
    if (slabNext[sizeClass] == slabEnd[sizeClass]) {
        const std::size_t blocks = kSlabBytes / blockBytes;
        auto* slab = static_cast<char*>(std::malloc(blocks * blockBytes));
        if (!slab) throw std::bad_alloc();
        slabNext[sizeClass] = slab;
        slabEnd[sizeClass] = slab + blocks * blockBytes;
    }
    void* block = slabNext[sizeClass];
    slabNext[sizeClass] += blockBytes;
    return block;
}

void* Allocate(std::size_t size) {
    const std::uint32_t sizeClass = ClassOf(size);
    void* block = nullptr;
    if (sizeClass != kUnpooled && freeLists[sizeClass]) {
        block = freeLists[sizeClass];
        freeLists[sizeClass] = freeLists[sizeClass]->next;
    } else {
        block = sizeClass == kUnpooled ? std::malloc(sizeof(Header) + size) : CutFresh(sizeClass);
        if (!block) throw std::bad_alloc();
        ++heapAllocations;
    }
    auto* header = static_cast<Header*>(block);
    header->sizeClass = sizeClass;
    return header + 1;
}

void Release(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    // Read before the block is linked: linking writes the payload, and the
    // class must never be taken from bytes the free list now owns.
    const std::uint32_t sizeClass = header->sizeClass;
    if (sizeClass == kUnpooled) {
        std::free(header);
        return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(header);
    block->next = freeLists[sizeClass];
    freeLists[sizeClass] = block;
}

// Before main: every block Bullet frees must have come from Allocate.
const bool kInstalled = [] {
    btAlignedAllocSetCustom(&Allocate, &Release);
    return true;
}();

}  // namespace

std::uint64_t PhysicsAllocator::HeapAllocations() { return kInstalled ? heapAllocations : 0; }
