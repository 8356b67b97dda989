#pragma once

#include <cstddef>

// SQLite's heap, given blocks kept for reuse. SQLite allocates a few small
// blocks on every statement step and frees them at its end; this build's
// system SQLite has no lookaside to keep them. Handing SQLite an allocator
// whose freed blocks wait on lists by size makes a steady stream of writes
// (a store write in the middle of play) take the same blocks back instead of
// going to the C heap. Blocks are powers of two from kSmallest to kLargest
// bytes; larger ones (the page cache's pages among them) go to the C heap.
// Lists only grow: they hold as many blocks as SQLite ever had at once, which
// stays small for our stores.
namespace SqliteMemory {

inline constexpr std::size_t kSmallest = 32;
inline constexpr std::size_t kLargest = 4096;

// Installs the allocator once, before SQLite's first use in this process.
// False (and SQLite keeps its own heap) if SQLite was already in use.
bool Install();
// Blocks waiting for reuse now, for tests.
std::size_t spareBlocks();

}  // namespace SqliteMemory
