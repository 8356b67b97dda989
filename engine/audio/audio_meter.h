#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Measures a stereo recording the way a mix is judged: its peak, its RMS, how
// many samples sit at full scale, and an integrated loudness in LUFS (the
// broadcast K-weighting and gating: 400 ms blocks a quarter apart, those under
// -70 LUFS and then those 10 LU under the mean left out). Fed in pieces, so a
// long recording is never held whole.
class AudioMeter {
public:
    explicit AudioMeter(int sampleRate);

    // Interleaved left-right frames, nominally -1..1.
    void AddFrames(std::span<const float> interleaved);
    // The same in signed 16-bit, full scale at 32767 (and -32768).
    void AddFrames(std::span<const std::int16_t> interleaved);

    double frames() const { return static_cast<double>(frames_); }
    double seconds() const { return static_cast<double>(frames_) / sampleRate_; }
    double peakDbfs() const;
    double rmsDbfs() const;
    // Minus infinity for a recording shorter than one block or gated silent.
    double integratedLufs() const;
    // Samples (each channel counted) at or past full scale: heard as clipping.
    std::int64_t fullScaleSamples() const { return fullScale_; }

private:
    // One biquad of the K-weighting, run on both channels.
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double state[2][2] = {{0, 0}, {0, 0}};
        double Run(int channel, double x);
    };
    void AddFrame(double left, double right);

    int sampleRate_;
    Biquad shelf_;
    Biquad highpass_;
    std::size_t blockHop_;  // frames between block starts: 100 ms
    std::size_t hopFrames_ = 0;
    double hopEnergy_ = 0.0;
    std::vector<double> hopEnergies_;    // K-weighted energy of each 100 ms hop
    std::vector<double> blockLoudness_;  // mean square of each 400 ms block
    std::int64_t frames_ = 0;
    std::int64_t fullScale_ = 0;
    double peak_ = 0.0;
    double sumSquares_ = 0.0;
};
