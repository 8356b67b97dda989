#include "engine/physics/physics_allocator.h"

#include <bullet/LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Block {
    unsigned char* bytes;
    std::size_t size;
};

// Sizes from every pooled class and one beyond them, several of each, so that
// each free list holds more than one block when they come back.
std::vector<Block> AllocateMixedSizes() {
    std::vector<Block> blocks;
    for (int round = 0; round < 4; ++round) {
        for (const std::size_t size : {8u, 60u, 100u, 250u, 500u, 1000u, 2000u, 4000u, 9000u}) {
            blocks.push_back({static_cast<unsigned char*>(btAlignedAlloc(size, 16)), size});
        }
    }
    return blocks;
}

void FreeAll(const std::vector<Block>& blocks) {
    for (const Block& block : blocks) btAlignedFree(block.bytes);
}

// Each block filled with its own byte: any two blocks that overlap, or a block
// handed out of a class too small for it, break another block's pattern.
void ExpectDisjoint(const std::vector<Block>& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        std::memset(blocks[i].bytes, static_cast<int>(i + 1), blocks[i].size);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t b = 0; b < blocks[i].size; ++b) {
            ASSERT_EQ(blocks[i].bytes[b], static_cast<unsigned char>(i + 1))
                << "block " << i << " of " << blocks[i].size << " bytes, byte " << b;
        }
    }
}

}  // namespace

// This program compiles the allocator without optimisation on purpose: a read
// of bytes the free list has just overwritten goes unnoticed at -O2, where the
// old value happens to stay in a register, and crashes here.
TEST(PhysicsAllocator, FreedBlocksComeBackByTheirOwnSizeWithoutNewHeap) {
    const std::vector<Block> first = AllocateMixedSizes();
    ExpectDisjoint(first);
    FreeAll(first);

    const std::uint64_t heapBefore = PhysicsAllocator::HeapAllocations();
    const std::vector<Block> second = AllocateMixedSizes();
    ExpectDisjoint(second);
    // Only the unpooled large blocks go back to the heap; every pooled one is reused.
    EXPECT_EQ(PhysicsAllocator::HeapAllocations() - heapBefore, 4u);
    FreeAll(second);
}
