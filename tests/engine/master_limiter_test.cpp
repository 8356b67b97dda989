#include "engine/audio/master_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;

// `frames` stereo frames of a sine at `amplitude` over an offset of `dc`; the
// right channel a little out of phase with the left.
std::vector<float> Sine(std::size_t frames, float amplitude, float hz = 441.0f, float dc = 0.0f) {
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
        out[2 * i] = dc + amplitude * static_cast<float>(std::sin(phase));
        out[2 * i + 1] = dc + amplitude * static_cast<float>(std::sin(phase + 0.3));
    }
    return out;
}

float Peak(const std::vector<float>& samples, std::size_t fromFrame = 0) {
    float peak = 0.0f;
    for (std::size_t i = 2 * fromFrame; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(MasterLimiterTest, NoSampleLeavesOverTheCeilingHoweverLoudTheSum) {
    // What a held fight asks of it: from one sound just over the ceiling to
    // dozens at once, steady or struck all together in a block of the device's
    // size.
    struct Case {
        float amplitude;
        std::size_t block;
    };
    for (const Case c : {Case{0.95f, 1024}, Case{4.0f, 1024}, Case{32.0f, 256}, Case{32.0f, 7}}) {
        MasterLimiter limiter(kRate);
        std::vector<float> quiet = Sine(kRate / 4, 0.1f);
        std::vector<float> loud = Sine(kRate, c.amplitude, 97.0f);
        for (std::vector<float>* part : {&quiet, &loud}) {
            for (std::size_t at = 0; at < part->size() / 2; at += c.block) {
                limiter.Process(part->data() + 2 * at, std::min(c.block, part->size() / 2 - at));
            }
        }
        EXPECT_LE(Peak(loud), MasterLimiter::kCeiling + 1e-4f) << c.amplitude;
        EXPECT_LT(limiter.deepestReductionDb(), -0.1f) << c.amplitude;
        // It limits rather than silences: the loud part still comes out near
        // the ceiling.
        EXPECT_GT(Peak(loud, kRate / 10), 0.8f * MasterLimiter::kCeiling) << c.amplitude;
    }
}

TEST(MasterLimiterTest, AMixUnderTheCeilingPassesUntouchedButForTheDelay) {
    MasterLimiter limiter(kRate);
    const std::vector<float> in = Sine(kRate / 2, 0.8f);
    std::vector<float> out = in;
    limiter.Process(out.data(), out.size() / 2);
    const std::size_t lag = 2 * MasterLimiter::kLookaheadFrames;
    float worst = 0.0f;
    for (std::size_t i = kRate / 10; i + lag < out.size(); ++i) {
        worst = std::max(worst, std::abs(out[i + lag] - in[i]));
    }
    EXPECT_LT(worst, 0.02f);
    EXPECT_EQ(limiter.limitedFrames(), 0u);
    EXPECT_FLOAT_EQ(limiter.deepestReductionDb(), 0.0f);
}

TEST(MasterLimiterTest, AnOffsetIsTakenOffAndABrokenSampleSilenced) {
    MasterLimiter limiter(kRate);
    std::vector<float> out = Sine(kRate, 0.3f, 441.0f, 0.4f);
    out[1000] = std::nanf("");
    out[1002] = INFINITY;
    limiter.Process(out.data(), out.size() / 2);
    double sum = 0.0;
    for (std::size_t i = out.size() / 2; i < out.size(); ++i) sum += out[i];
    EXPECT_NEAR(sum / static_cast<double>(out.size() / 2), 0.0, 0.01);
    EXPECT_LE(Peak(out), MasterLimiter::kCeiling + 1e-4f);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::isfinite(x); }));
}

}  // namespace
