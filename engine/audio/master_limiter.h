#pragma once

#include <array>
#include <cstddef>

// The last stage of the mix: keeps interleaved stereo frames under a ceiling
// short of full scale, however many sounds add up. It looks a little ahead (a
// delay of a millisecond and a half) so the gain is already down when a peak
// arrives rather than cut at it, lets it back up slowly so a volley does not
// pump, and takes any DC off first. Runs on the audio thread, in place, with no
// allocation; the figures it keeps are for that thread's owner to read when
// the device is closed.
class MasterLimiter {
public:
    static constexpr float kCeiling = 0.891f;  // -1 dBFS
    static constexpr std::size_t kLookaheadFrames = 64;

    explicit MasterLimiter(int sampleRate);

    void Process(float* interleaved, std::size_t frames);

    // The deepest the gain went, in dB (0 or less).
    float deepestReductionDb() const;
    // Frames the gain was down by more than a decibel.
    std::size_t limitedFrames() const { return limitedFrames_; }

private:
    float releasePerFrame_;
    float dcCoefficient_;
    std::array<float, 2> dcInput_{};
    std::array<float, 2> dcOutput_{};
    // The frames waiting their turn, and the gain each one asks for.
    std::array<float, 2 * kLookaheadFrames> delayed_{};
    std::array<float, kLookaheadFrames> wanted_{};
    std::size_t head_ = 0;
    float gain_ = 1.0f;
    float deepest_ = 1.0f;
    std::size_t limitedFrames_ = 0;
};
