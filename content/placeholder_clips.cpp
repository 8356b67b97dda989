#include "content/placeholder_clips.h"

#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace {

constexpr int kSampleRate = 22050;  // plenty for beeps, half the memory of 44.1 kHz
// Ramps at both ends keep a beep from clicking.
constexpr float kRampSeconds = 0.005f;
constexpr float kAmplitude = 0.4f;  // of full scale, leaving room when sounds overlap

ClipHandle Beep(const char* name, float hertz, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kSampleRate;
    const int count = static_cast<int>(seconds * kSampleRate);
    const int ramp = static_cast<int>(kRampSeconds * kSampleRate);
    clip->samples.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float envelope =
            std::min({1.0f, static_cast<float>(i) / ramp, static_cast<float>(count - i) / ramp});
        const float wave = std::sin(2.0f * std::numbers::pi_v<float> * hertz * t);
        clip->samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(wave * envelope * kAmplitude * 32767.0f);
    }
    return clip;
}

}  // namespace

void RegisterPlaceholderClips() {
    // A short high tick for buttons, a low long tone for bans and the ranger
    // call, a rising and a falling pitch for gains and losses.
    AudioClips::Register(Beep(ClipNames::Click, 1200.0f, 0.04f));
    AudioClips::Register(Beep(ClipNames::Ban, 220.0f, 0.6f));
    AudioClips::Register(Beep(ClipNames::ScoreUp, 880.0f, 0.12f));
    AudioClips::Register(Beep(ClipNames::ScoreDown, 330.0f, 0.16f));
}
