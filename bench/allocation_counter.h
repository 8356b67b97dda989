#pragma once

#include <cstdint>

// Counts heap allocations made through operator new in a benchmark program,
// so a benchmark can report allocations per frame.
namespace AllocationCounter {
std::uint64_t Count();
}
