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

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClassSizes.size()> freeLists{};
std::uint64_t heapAllocations = 0;

void* Allocate(std::size_t size) {
    std::uint32_t sizeClass = kUnpooled;
    for (std::size_t i = 0; i < kClassSizes.size(); ++i) {
        if (size <= kClassSizes[i]) {
            sizeClass = static_cast<std::uint32_t>(i);
            break;
        }
    }
    void* block = nullptr;
    if (sizeClass != kUnpooled && freeLists[sizeClass]) {
        block = freeLists[sizeClass];
        freeLists[sizeClass] = freeLists[sizeClass]->next;
    } else {
        block =
            std::malloc(sizeof(Header) + (sizeClass == kUnpooled ? size : kClassSizes[sizeClass]));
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
    if (header->sizeClass == kUnpooled) {
        std::free(header);
        return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(header);
    block->next = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = block;
}

// Before main: every block Bullet frees must have come from Allocate.
const bool kInstalled = [] {
    btAlignedAllocSetCustom(&Allocate, &Release);
    return true;
}();

}  // namespace

std::uint64_t PhysicsAllocator::HeapAllocations() { return kInstalled ? heapAllocations : 0; }
