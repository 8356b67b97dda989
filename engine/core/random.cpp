#include "engine/core/random_mapping.h"
#include "platform/device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace {

// mt19937's output for a seed is fixed by the standard, unlike the
// distributions, so the mapping to ranges is ours (engine/random_mapping.h).
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

std::uint32_t Draw() { return static_cast<std::uint32_t>(Generator()()); }

}  // namespace

float Random::Range(float min, float max) { return RandomMapping::Closed(Draw(), min, max); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span of two ints always fits 32 unsigned bits, even from INT_MIN to INT_MAX.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint32_t offset = RandomMapping::Below(span, Draw);
    return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector3 Random::onUnitSphere() {
    // Archimedes: height uniform in [-1, 1] and a uniform bearing cover the
    // sphere evenly, with no rejected draws to make a replay depend on.
    const float height = Range(-1.0f, 1.0f);
    const float bearing = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
    return {ring * std::cos(bearing), height, ring * std::sin(bearing)};
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }
