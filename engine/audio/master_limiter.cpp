#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kReleaseSeconds = 0.25f;  // back to unity from any depth
constexpr float kDcCornerHz = 8.0f;
constexpr float kOneDecibelDown = 0.891f;

}  // namespace

MasterLimiter::MasterLimiter(int sampleRate)
    : releasePerFrame_(1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1)))),
      dcCoefficient_(1.0f - 2.0f * 3.14159265f * kDcCornerHz /
                                static_cast<float>(std::max(sampleRate, 1))) {
    wanted_.fill(1.0f);
}

void MasterLimiter::Process(float* interleaved, std::size_t frames) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* sample = interleaved + 2 * frame;
        float peak = 0.0f;
        std::array<float, 2> in{};
        for (std::size_t channel = 0; channel < 2; ++channel) {
            // A one-pole high-pass: a clip's offset, summed over many, would
            // only eat headroom.
            const float x = std::isfinite(sample[channel]) ? sample[channel] : 0.0f;
            dcOutput_[channel] = x - dcInput_[channel] + dcCoefficient_ * dcOutput_[channel];
            dcInput_[channel] = x;
            in[channel] = dcOutput_[channel];
            peak = std::max(peak, std::abs(in[channel]));
        }
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;

        // The frame leaving the delay now makes room for this one. The gain
        // falls in a straight line fast enough to be at what each waiting
        // frame asks by the time that frame leaves, so a peak is met by a
        // ramp rather than a step; with nothing asking, it climbs back.
        const std::size_t slot = head_;
        const float out[2] = {delayed_[2 * slot], delayed_[2 * slot + 1]};
        float step = 0.0f;
        float target = 1.0f;
        for (std::size_t k = 0; k < kLookaheadFrames; ++k) {
            const float asked = wanted_[(slot + k) % kLookaheadFrames];
            target = std::min(target, asked);
            if (gain_ > asked) step = std::max(step, (gain_ - asked) / static_cast<float>(k + 1));
        }
        gain_ = step > 0.0f ? gain_ - step : std::min(target, gain_ + releasePerFrame_);
        delayed_[2 * slot] = in[0];
        delayed_[2 * slot + 1] = in[1];
        wanted_[slot] = wanted;
        head_ = (head_ + 1) % kLookaheadFrames;

        // The leaving frame itself is never let past the ceiling.
        const float outPeak = std::max(std::abs(out[0]), std::abs(out[1]));
        if (outPeak * gain_ > kCeiling) gain_ = kCeiling / outPeak;

        sample[0] = out[0] * gain_;
        sample[1] = out[1] * gain_;
        deepest_ = std::min(deepest_, gain_);
        if (gain_ < kOneDecibelDown) ++limitedFrames_;
    }
}

float MasterLimiter::deepestReductionDb() const { return 20.0f * std::log10(deepest_); }
