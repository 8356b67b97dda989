#pragma once

#include <array>
#include <cstddef>
#include <mutex>

// The blocks that routines' coroutine frames live in. A frame's size is
// rounded up to a class of kClassBytes; a freed block goes onto its class's
// list and the next frame of that class takes it. Blocks are never returned
// to the heap, so the lists hold as many blocks of a class as were ever alive
// at once: a handful for a game's routines. Frames larger than the largest
// class go straight to the heap.
class RoutineFrames {
public:
    static constexpr std::size_t kClassBytes = 64;
    static constexpr std::size_t kClasses = 32;  // up to 2 KiB

    static RoutineFrames& Shared();

    void* Take(std::size_t bytes);
    void Give(void* frame, std::size_t bytes) noexcept;
    // Blocks on the lists now, for tests.
    std::size_t spareBlocks() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t bytes) { return (bytes - 1) / kClassBytes; }

    // Routines run on the main thread, but a test or a tool may start them
    // elsewhere; an uncontended lock costs next to nothing.
    mutable std::mutex mutex_;
    std::array<FreeBlock*, kClasses> spare_{};
};
