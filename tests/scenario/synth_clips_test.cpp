/*
 * Checks the synthesised clips against one table of expected names, buses and lengths. The first
 * test reads every clip by name through the AudioClips registry and measures its samples; the
 * second synthesises the set twice and compares the runs. The third sets directly made clips
 * against those filled through a SynthClipsMaker. The table's order matters as well as its
 * contents, because the later tests match clips to rows by index. The registry is shared by the
 * whole process, so what one registration leaves there is seen by the next.
 */
#include "content/synth_clips.h"

#include "content/synth_clips_maker.h"
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* name;
    // Compared again in the maker test before the samples are waited for, so the bus has to be
    // known when the handle is given out.
    AudioBus bus;
    // Picks the end check: a loop is judged on its seam, any other clip on starting and ending
    // near silence.
    bool loops;
    // Both bounds are inclusive.
    float minSeconds, maxSeconds;
};
// In the order a launch first plays them.
constexpr Expected kClips[] = {
    {ClipNames::Ban, AudioBus::Effects, false, 0.5f, 3.0f},
    {ClipNames::WhaleCall, AudioBus::Effects, false, 1.0f, 6.0f},
    {ClipNames::Surf, AudioBus::Effects, false, 1.5f, 5.0f},
    {ClipNames::Click, AudioBus::Interface, false, 0.02f, 0.2f},
    {ClipNames::ScoreUp, AudioBus::Interface, false, 0.1f, 1.0f},
    {ClipNames::ScoreDown, AudioBus::Interface, false, 0.1f, 1.0f},
    {ClipNames::MapMusic, AudioBus::Music, true, 40.0f, 60.0f},
    {ClipNames::Gunshot1, AudioBus::Effects, false, 0.1f, 1.5f},
    {ClipNames::Gunshot2, AudioBus::Effects, false, 0.1f, 1.5f},
    {ClipNames::Gunshot3, AudioBus::Effects, false, 0.1f, 1.5f},
    {ClipNames::Explosion, AudioBus::Effects, false, 0.8f, 5.0f},
    {ClipNames::EngineLoop, AudioBus::Effects, true, 0.5f, 5.0f},
    {ClipNames::Gull, AudioBus::Effects, false, 0.8f, 3.0f},
    {ClipNames::Spend, AudioBus::Interface, false, 0.1f, 1.0f},
    {ClipNames::SeaButton, AudioBus::Interface, false, 0.05f, 0.3f},
    {ClipNames::MissileLaunch, AudioBus::Effects, false, 0.6f, 2.5f},
    {ClipNames::RocketSalvo, AudioBus::Effects, false, 0.2f, 1.0f},
    {ClipNames::HarpoonShot, AudioBus::Effects, false, 0.3f, 1.5f},
    {ClipNames::HitVessel, AudioBus::Effects, false, 0.1f, 0.8f},
    {ClipNames::HitPlayer, AudioBus::Effects, false, 0.2f, 1.2f},
    {ClipNames::MissionWon, AudioBus::Interface, false, 1.2f, 4.0f},
    {ClipNames::MissionLost, AudioBus::Interface, false, 1.2f, 4.0f},
    {ClipNames::SeaCalm, AudioBus::Music, true, 15.0f, 40.0f},
    {ClipNames::SeaFight, AudioBus::Music, true, 15.0f, 40.0f},
};

// Needs i of at least 1. The samples are widened to int before the subtraction, so even a swing
// from -32768 to 32767 gives 65535 without overflow.
int Step(const AudioClip& clip, std::size_t i) {
    return std::abs(clip.samples[i] - clip.samples[i - 1]);
}

TEST(SynthClipsTest, EveryClipIsAudibleUnclippedAndEndsWithoutAClick) {
    RegisterSynthClips();
    for (const Expected& expected : kClips) {
        SCOPED_TRACE(expected.name);
        const ClipHandle clip = AudioClips::Get(expected.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, expected.name);
        EXPECT_EQ(clip->bus, expected.bus);
        EXPECT_GE(clip->length(), expected.minSeconds);
        EXPECT_LE(clip->length(), expected.maxSeconds);

        double energy = 0.0;
        int peak = 0;
        for (std::int16_t sample : clip->samples) {
            energy += static_cast<double>(sample) * sample;
            // Widened first because the magnitude of -32768, 32768, does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
        EXPECT_GT(rms, 0.01 * 32767) << "too quiet to hear";
        // The limit is 31128.65, so a peak of 31128 passes and 31129 fails.
        EXPECT_LT(peak, 0.95 * 32767) << "no headroom: it clips when sounds overlap";

        const std::size_t last = clip->samples.size() - 1;
        if (expected.loops) {
            // Playing on from the end into the start is no bigger a step than
            // any inside the clip.
            int largest = 0;
            for (std::size_t i = 1; i <= last; ++i) largest = std::max(largest, Step(*clip, i));
            EXPECT_LE(std::abs(clip->samples[0] - clip->samples[last]), largest);
        } else {
            // Within 1% of full scale: 327 passes, 328 fails.
            EXPECT_LT(std::abs(clip->samples[0]), 0.01 * 32767);
            EXPECT_LT(std::abs(clip->samples[last]), 0.01 * 32767);
        }
    }
}

TEST(SynthClipsTest, ClipsComeOutTheSameEveryTimeAndAreMadeOnce) {
    const auto first = SynthesiseClips();
    const auto second = SynthesiseClips();
    // Stops here on a mismatch, since the loop below uses the same index into the table.
    ASSERT_EQ(first.size(), std::size(kClips));
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->name, kClips[i].name);
        EXPECT_EQ(first[i]->samples, second[i]->samples) << first[i]->name;
    }
    RegisterSynthClips();
    const ClipHandle music = AudioClips::Get(ClipNames::MapMusic);
    RegisterSynthClips();
    EXPECT_EQ(AudioClips::Get(ClipNames::MapMusic), music);
}

// The launch's path: every clip is handed out at once, before its samples
// exist, so the scenes wire the same handles; the background fills them with
// what making them directly gives.
TEST(SynthClipsTest, TheMakerHandsOutEveryClipAtOnceAndFillsItInTheBackground) {
    const auto direct = SynthesiseClips();
    SynthClipsMaker maker;
    RegisterSynthClips();
    std::vector<ClipHandle> handedOut;
    for (const Expected& expected : kClips) {
        // Taken before the wait, so the checks below prove that these very handles get filled, not
        // later replacements.
        handedOut.push_back(AudioClips::Get(expected.name));
        ASSERT_TRUE(handedOut.back()) << expected.name;
        EXPECT_EQ(handedOut.back()->bus, expected.bus);
    }
    // The samples may still be being written until this returns, so nothing above reads them.
    maker.Wait();
    for (std::size_t i = 0; i < direct.size(); ++i) {
        SCOPED_TRACE(direct[i]->name);
        EXPECT_TRUE(handedOut[i]->ready());
        EXPECT_EQ(handedOut[i]->samples, direct[i]->samples);
        EXPECT_EQ(handedOut[i]->priority, direct[i]->priority);
        EXPECT_EQ(handedOut[i]->maxVoices, direct[i]->maxVoices);
    }
    // Once the process has its clips, a second maker changes nothing.
    SynthClipsMaker late;
    late.Wait();
    RegisterSynthClips();
    // Index 6 is the MapMusic row of the table; moving rows above it means changing this number.
    EXPECT_EQ(AudioClips::Get(ClipNames::MapMusic), handedOut[6]);
}

}  // namespace
