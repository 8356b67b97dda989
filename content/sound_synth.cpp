#include "content/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace SoundSynth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquist = kSampleRate / 2.0;

void GrowTo(Buffer& buffer, std::size_t size) {
    if (buffer.size() < size) buffer.resize(size, 0.0f);
}

// The voice's fundamental `t` seconds into a note of `length`: its points eased
// into one another along a curve that is flat at every point, so a glide
// settles on each pitch instead of bending through it.
double PitchAt(const std::vector<float>& pitch, float t, float length) {
    if (pitch.empty()) return 0.0;
    if (pitch.size() == 1 || length <= 0.0f) return pitch.front();
    const double progress = std::clamp(static_cast<double>(t / length), 0.0, 1.0) *
                            static_cast<double>(pitch.size() - 1);
    const std::size_t segment = std::min(static_cast<std::size_t>(progress), pitch.size() - 2);
    const double within = progress - static_cast<double>(segment);
    const double eased = within * within * (3.0 - 2.0 * within);
    // Pitch is heard by ratio, so the glide is exponential in hertz.
    return pitch[segment] * std::pow(pitch[segment + 1] / pitch[segment], eased);
}

}  // namespace

std::size_t Samples(float seconds) {
    return seconds <= 0.0f ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

Buffer Silence(float seconds) { return Buffer(Samples(seconds), 0.0f); }

NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits map exactly onto a float's mantissa.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Envelope::At(float t, float length) const {
    if (t < 0.0f || t >= length) return 0.0f;
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float fall = decay > 0.0f ? std::exp(-std::max(0.0f, t - attack) / decay) : 1.0f;
    const float end = release > 0.0f ? std::clamp((length - t) / release, 0.0f, 1.0f) : 1.0f;
    return rise * fall * end;
}

void AddVoice(Buffer& out, float start, float seconds, const Voice& voice, float gain) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(seconds);
    GrowTo(out, first + count);
    // The oscillator is a unit phasor turned by one sample's angle each step, and
    // the partials come from it by the Chebyshev recurrence
    // sin((n + 1)x) = 2 cos(x) sin(nx) - sin((n - 1)x): no trigonometry per
    // sample, which keeps a half-minute of music quick to make. The pitch is
    // re-read every few samples, far finer than an ear follows a glide, and the
    // phasor is brought back to unit length there so rounding never builds up.
    constexpr std::size_t kBlock = 16;
    const bool steady = voice.pitch.size() <= 1 && voice.vibratoDepth <= 0.0f;
    double re = 1.0;  // cos and sin of the phase: a note starts at zero crossing
    double im = 0.0;
    double stepRe = 1.0;
    double stepIm = 0.0;
    std::size_t audible = 0;  // partials below the Nyquist frequency at this pitch
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        if (i % kBlock == 0 && (i == 0 || !steady)) {
            double hz = PitchAt(voice.pitch, t, seconds);
            if (voice.vibratoDepth > 0.0f) {
                hz *= 1.0 + voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoHz * t);
            }
            const double angle = kTwoPi * hz / kSampleRate;
            stepRe = std::cos(angle);
            stepIm = std::sin(angle);
            // Above the Nyquist frequency a partial would fold back as noise.
            audible = hz > 0.0 ? std::min(voice.partials.size(),
                                          static_cast<std::size_t>(std::ceil(kNyquist / hz)) - 1)
                               : 0;
            const double norm = std::sqrt(re * re + im * im);
            re /= norm;
            im /= norm;
        }
        double sample = 0.0;
        double below = 0.0;   // sin((n - 1)x)
        double current = im;  // sin(nx), from n = 1
        for (std::size_t h = 0; h < audible; ++h) {
            sample += voice.partials[h] * current;
            const double next = 2.0 * re * current - below;
            below = current;
            current = next;
        }
        out[first + i] += static_cast<float>(sample) * voice.envelope.At(t, seconds) * gain;
        const double turnedRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = turnedRe;
    }
}

void AddNoise(Buffer& out, float start, float seconds, const NoiseBurst& burst, float gain) {
    Buffer noise(Samples(seconds));
    NoiseSource source(burst.seed);
    for (float& sample : noise) sample = source.Next();
    if (burst.lowpassHz > 0.0f) Lowpass(noise, burst.lowpassHz, burst.lowpassPoles);
    if (burst.highpassHz > 0.0f) Highpass(noise, burst.highpassHz);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] *= burst.envelope.At(static_cast<float>(i) / kSampleRate, seconds);
    }
    Mix(out, noise, start, gain);
}

void Lowpass(Buffer& buffer, float hz, int poles) {
    const float coefficient =
        1.0f - static_cast<float>(std::exp(-kTwoPi * hz / static_cast<double>(kSampleRate)));
    for (int pole = 0; pole < poles; ++pole) {
        float state = 0.0f;
        for (float& sample : buffer) {
            state += coefficient * (sample - state);
            sample = state;
        }
    }
}

void Highpass(Buffer& buffer, float hz, int poles) {
    for (int pole = 0; pole < poles; ++pole) {
        Buffer low = buffer;
        Lowpass(low, hz, 1);
        for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
    }
}

void Mix(Buffer& out, const Buffer& source, float start, float gain) {
    const std::size_t first = Samples(start);
    GrowTo(out, first + source.size());
    for (std::size_t i = 0; i < source.size(); ++i) out[first + i] += source[i] * gain;
}

void AddEcho(Buffer& buffer, float delay, float feedback) {
    const std::size_t step = Samples(delay);
    if (step == 0 || feedback <= 0.0f || feedback >= 1.0f) return;
    // Repeats until they fall below -60 dB.
    const auto repeats = static_cast<std::size_t>(std::ceil(std::log(1e-3) / std::log(feedback)));
    GrowTo(buffer, buffer.size() + step * repeats);
    for (std::size_t i = step; i < buffer.size(); ++i) buffer[i] += feedback * buffer[i - step];
}

void Normalize(Buffer& buffer, float peak) {
    float loudest = 0.0f;
    for (float sample : buffer) loudest = std::max(loudest, std::abs(sample));
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& sample : buffer) sample *= scale;
}

void TrimTail(Buffer& buffer, float level) {
    std::size_t end = buffer.size();
    while (end > 0 && std::abs(buffer[end - 1]) <= level) --end;
    buffer.resize(end);
}

void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut) {
    const std::size_t rise = std::min(Samples(fadeIn), buffer.size());
    for (std::size_t i = 0; i < rise; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(rise);
    const std::size_t fall = std::min(Samples(fadeOut), buffer.size());
    for (std::size_t i = 0; i < fall; ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fall);
    }
}

void WrapAround(Buffer& buffer, std::size_t length) {
    if (length == 0 || buffer.size() <= length) return;
    for (std::size_t i = length; i < buffer.size(); ++i) buffer[i % length] += buffer[i];
    buffer.resize(length);
}

void CrossfadeLoop(Buffer& buffer, std::size_t length) {
    if (length == 0 || buffer.size() <= length) return;
    // The overlap is laid over the start: at the loop's first sample only the
    // overrun sounds, carrying on from the last sample as it did when rendered.
    const std::size_t overlap = std::min(buffer.size() - length, length);
    for (std::size_t i = 0; i < overlap; ++i) {
        const float weight = static_cast<float>(i) / static_cast<float>(overlap);
        buffer[i] = buffer[i] * weight + buffer[length + i] * (1.0f - weight);
    }
    buffer.resize(length);
}

std::vector<std::int16_t> ToSamples(const Buffer& buffer) {
    std::vector<std::int16_t> samples;
    samples.reserve(buffer.size());
    for (float sample : buffer) {
        const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
        samples.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return samples;
}

ClipHandle ToClip(std::string name, const Buffer& buffer, AudioBus bus) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    clip->bus = bus;
    clip->samples = ToSamples(buffer);
    return clip;
}

}  // namespace SoundSynth
