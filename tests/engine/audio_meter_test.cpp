#include "engine/audio/audio_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// `seconds` of a sine at `amplitude` on both channels, interleaved.
std::vector<float> StereoSine(double hz, double amplitude, double seconds, int rate = 44100) {
    std::vector<float> out;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto x = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        out.push_back(x);
        out.push_back(x);
    }
    return out;
}

TEST(AudioMeterTest, ASineReadsItsLevelAndTheBroadcastLoudness) {
    // A 997 Hz tone at -20 dBFS on both channels is -20 LUFS by the standard's own
    // calibration; its RMS is 3 dB under its peak.
    struct Case {
        int rate;
        double amplitude;
    };
    for (const Case c : {Case{44100, 0.1}, Case{48000, 0.1}, Case{44100, 0.5}}) {
        AudioMeter meter(c.rate);
        meter.AddFrames(StereoSine(997.0, c.amplitude, 3.0, c.rate));
        const double level = 20.0 * std::log10(c.amplitude);
        EXPECT_NEAR(meter.peakDbfs(), level, 0.05) << c.rate;
        EXPECT_NEAR(meter.rmsDbfs(), level - 3.01, 0.05) << c.rate;
        EXPECT_NEAR(meter.integratedLufs(), level, 0.2) << c.rate;
        EXPECT_EQ(meter.fullScaleSamples(), 0);
    }
}

TEST(AudioMeterTest, QuietStretchesAreGatedOutOfTheLoudness) {
    // Half the time silent, half at -20 dBFS: the silence is under the absolute
    // gate, so the loudness is the tone's, not 3 dB less.
    AudioMeter meter(44100);
    meter.AddFrames(std::vector<float>(2 * 44100 * 3, 0.0f));
    meter.AddFrames(StereoSine(997.0, 0.1, 3.0));
    EXPECT_NEAR(meter.integratedLufs(), -20.0, 0.3);

    AudioMeter silent(44100);
    silent.AddFrames(std::vector<float>(2 * 44100, 0.0f));
    EXPECT_TRUE(std::isinf(silent.integratedLufs()));
    EXPECT_TRUE(std::isinf(silent.peakDbfs()));
}

TEST(AudioMeterTest, SamplesAtFullScaleAreCountedInBothFormats) {
    AudioMeter floats(44100);
    floats.AddFrames(std::vector<float>{1.0f, 0.5f, -1.2f, 0.99f, 0.0f, -1.0f});
    EXPECT_EQ(floats.fullScaleSamples(), 3);

    AudioMeter shorts(44100);
    shorts.AddFrames(std::vector<std::int16_t>{32767, -32768, 32766, -32000, 0, 100});
    EXPECT_EQ(shorts.fullScaleSamples(), 2);
    EXPECT_NEAR(shorts.peakDbfs(), 0.0, 0.01);
}

}  // namespace
