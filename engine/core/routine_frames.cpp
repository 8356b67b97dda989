/*
 * Recycles the memory of coroutine frames through one shared set of free lists. Routine's promise
 * sends its operator new and delete here, so a frame's size arrives both when it is taken and when
 * it is given back, and that size alone picks the list. The lock covers only the list work, not
 * the heap calls.
 */
#include "engine/core/routine_frames.h"

#include "platform/routine.h"

#include <new>

RoutineFrames& RoutineFrames::Shared() {
    // Never destroyed: a routine may be freed by a static's destructor at exit.
    static auto* frames = new RoutineFrames();
    return *frames;
}

void* RoutineFrames::Take(std::size_t bytes) {
    // Sizes 1 to 64 are class 0 and 2048 is class 31, the last; 2049 gives 32 and goes to the
    // heap.
    if (bytes == 0 || ClassOf(bytes) >= kClasses) return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    {
        const std::lock_guard lock(mutex_);
        if (FreeBlock* block = spare_[index]) {
            spare_[index] = block->next;
            return block;
        }
    }
    // Allocates the full class size, so the block fits any later frame of its class: 100 bytes is
    // class 1 and gets 128.
    return ::operator new((index + 1) * kClassBytes);
}

void RoutineFrames::Give(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    if (bytes == 0 || ClassOf(bytes) >= kClasses) {
        ::operator delete(frame);
        return;
    }
    const std::lock_guard lock(mutex_);
    // The link is written into the dead frame's own memory, so giving back a block allocates
    // nothing.
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = spare_[ClassOf(bytes)];
    spare_[ClassOf(bytes)] = block;
}

std::size_t RoutineFrames::spareBlocks() const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const FreeBlock* list : spare_) {
        for (const FreeBlock* block = list; block; block = block->next) ++count;
    }
    return count;
}

void* Routine::promise_type::operator new(std::size_t bytes) {
    return RoutineFrames::Shared().Take(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
    RoutineFrames::Shared().Give(frame, bytes);
}
