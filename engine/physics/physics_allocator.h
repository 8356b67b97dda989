#pragma once

#include <cstdint>

// Bullet's memory comes from here: blocks freed by Bullet are kept, by size,
// and handed out again, so a steady game (bodies falling asleep in the
// broadphase and waking, pooled rockets parked and unparked) takes nothing new
// from the heap. Installed before main, ahead of Bullet's first allocation;
// memory is never given back to the system.
namespace PhysicsAllocator {

// Blocks handed out fresh so far (cut from a new slab, or too large to pool),
// reused ones not counted.
std::uint64_t HeapAllocations();

}  // namespace PhysicsAllocator
