#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Turns raw 32-bit draws of the generator into ranges. The standard
// distributions are left alone because their results differ between standard
// libraries, and a seed must replay the same run everywhere.
namespace RandomMapping {

// Uniform in the closed range [min, max]: draw 0 gives exactly min and the
// largest draw exactly max. Computed in double so no float rounding pushes a
// draw outside the range; min when the range is empty or inverted.
inline float Closed(std::uint32_t draw, float min, float max) {
    if (!(max > min)) return min;
    const double unit = draw / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    const double value = min + (static_cast<double>(max) - min) * unit;
    return std::clamp(static_cast<float>(value), min, max);
}

// Uniform in [0, span) for span >= 1, without modulo bias: the 64-bit product
// of a draw and the span is split into a result (high half) and a remainder
// (low half); draws whose remainder falls in the uneven tail are drawn again
// (Lemire's method). The tail is under half of all draws, so even the widest
// span needs fewer than two draws on average.
template <class Draw>
std::uint32_t Below(std::uint32_t span, Draw&& draw) {
    std::uint64_t product = std::uint64_t{draw()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t tail = static_cast<std::uint32_t>(-span) % span;
        while (low < tail) {
            product = std::uint64_t{draw()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace RandomMapping
