/*
 * Each pair of samples takes two paths: unfiltered into the running peak, sum of squares and
 * full-scale count, and through the two K-weighting filters into 100 ms hop energies, from which
 * overlapping blocks are formed. Filter state and the part-filled hop stay in the object between
 * calls, so cutting a recording into pieces between frames does not change the results. The gates
 * depend on the whole list of blocks, so they are applied only when the loudness is asked for.
 */
#include "engine/audio/audio_meter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

// The factor is 20 because this takes an amplitude, not an energy: 0.5 gives about -6.02 dB.
double Decibels(double amplitude) {
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : kMinusInfinity;
}

// The mean-square energy of a block as loudness.
double Lufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : kMinusInfinity;
}

}  // namespace

double AudioMeter::Biquad::Run(int channel, double x) {
    // Direct form II transposed.
    double* s = state[channel];
    const double y = b0 * x + s[0];
    // s[0] takes in the old s[1], so it has to be updated before s[1] is overwritten.
    s[0] = b1 * x - a1 * y + s[1];
    s[1] = b2 * x - a2 * y;
    return y;
}

AudioMeter::AudioMeter(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      blockHop_(static_cast<std::size_t>(sampleRate_ / 10)) {
    // The K-weighting's two stages designed for this rate from their analogue
    // prototypes, as the standard's 48 kHz coefficients were: a +4 dB shelf
    // over 1.7 kHz for the head, then a high-pass at 38 Hz.
    const double fs = sampleRate_;
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(std::numbers::pi * f0 / fs);
        const double vh = std::pow(10.0, gain / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        // The order is that of Biquad's fields (b0, b1, b2, a1, a2), each already divided by a0,
        // so Run needs no division.
        shelf_ = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                  (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                  (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / fs);
        const double a0 = 1.0 + k / q + k * k;
        highpass_ = {1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0,
                     (1.0 - k / q + k * k) / a0};
    }
}

void AudioMeter::AddFrames(std::span<const float> interleaved) {
    // Testing i + 1 keeps an empty span from wrapping below zero. A last sample without a partner
    // is dropped, so pieces must be cut between frames.
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        const double left = interleaved[i];
        const double right = interleaved[i + 1];
        fullScale_ += (std::abs(left) >= 1.0 ? 1 : 0) + (std::abs(right) >= 1.0 ? 1 : 0);
        AddFrame(left, right);
    }
}

void AudioMeter::AddFrames(std::span<const std::int16_t> interleaved) {
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        const std::int16_t left = interleaved[i];
        const std::int16_t right = interleaved[i + 1];
        // Counted on the integers: once divided by 32768, a sample of 32767 is 0.99997 and would
        // miss a test against 1.
        fullScale_ +=
            (left >= 32767 || left <= -32767 ? 1 : 0) + (right >= 32767 || right <= -32767 ? 1 : 0);
        AddFrame(left / 32768.0, right / 32768.0);
    }
}

void AudioMeter::AddFrame(double left, double right) {
    ++frames_;
    peak_ = std::max({peak_, std::abs(left), std::abs(right)});
    sumSquares_ += left * left + right * right;
    const double kLeft = highpass_.Run(0, shelf_.Run(0, left));
    const double kRight = highpass_.Run(1, shelf_.Run(1, right));
    hopEnergy_ += kLeft * kLeft + kRight * kRight;
    if (++hopFrames_ < blockHop_) return;
    hopEnergies_.push_back(hopEnergy_ / static_cast<double>(blockHop_));
    hopFrames_ = 0;
    hopEnergy_ = 0.0;
    // A block is four hops: 400 ms, a new one every 100 ms.
    if (hopEnergies_.size() >= 4) {
        const auto end = hopEnergies_.end();
        // Hops are equally long, so their plain average is the block's mean. At 48 kHz the first
        // block comes after 19200 frames and another every 4800.
        blockLoudness_.push_back((end[-1] + end[-2] + end[-3] + end[-4]) / 4.0);
    }
}

double AudioMeter::peakDbfs() const { return Decibels(peak_); }

double AudioMeter::rmsDbfs() const {
    if (frames_ == 0) return kMinusInfinity;
    return Decibels(std::sqrt(sumSquares_ / (2.0 * static_cast<double>(frames_))));
}

double AudioMeter::integratedLufs() const {
    const auto gatedMean = [this](double gate) {
        double sum = 0.0;
        int count = 0;
        for (double block : blockLoudness_) {
            if (Lufs(block) > gate) {
                sum += block;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) return kMinusInfinity;
    // The second gate hangs on the first pass's mean. With equal numbers of blocks at -20 and -50
    // LUFS, that mean is about -23, the gate -33, and the result -20.
    return Lufs(gatedMean(Lufs(absolute) - 10.0));
}
