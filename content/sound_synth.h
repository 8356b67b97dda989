#pragma once

#include "platform/audio.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A small synthesiser for the game's sounds: tones with harmonics and pitch
// glides, seeded noise, envelopes, one-pole filters and the folds that make a
// buffer loop. Everything works on float samples in -1..1 at one rate and is
// deterministic: a sound comes out the same on every run and machine.
namespace SoundSynth {

inline constexpr int kSampleRate = 22050;  // plenty for these sounds, half of 44.1 kHz's memory

using Buffer = std::vector<float>;  // samples at kSampleRate, nominally -1..1

// Samples in `seconds`, rounded to the nearest.
std::size_t Samples(float seconds);
Buffer Silence(float seconds);

// White noise in -1..1 from its own xorshift generator, so the game's random
// source is never drawn from and every run sounds the same.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);
    float Next();

private:
    std::uint32_t state_;  // never 0
};

// How loud a note is over its life: a linear attack, an optional exponential
// decay, and a linear release that ends it at silence.
struct Envelope {
    float attack = 0.01f;   // seconds from silence to full level
    float decay = 0.0f;     // time constant of the fall after the attack, s; 0 holds the level
    float release = 0.05f;  // seconds of fade at the end of the note
    // The level `t` seconds into a note of `length` seconds, 0..1.
    float At(float t, float length) const;
};

// A pitched note: a fundamental with harmonic partials.
struct Voice {
    // The fundamental's course over the note, Hz, points spread evenly from
    // start to end and eased between; one point holds the pitch.
    std::vector<float> pitch{440.0f};
    std::vector<float> partials{1.0f};  // amplitude of harmonic n + 1, relative
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    Envelope envelope;
};

// Adds `voice` lasting `seconds` at `start` seconds, scaled by `gain`; the
// buffer grows when the note runs past its end.
void AddVoice(Buffer& out, float start, float seconds, const Voice& voice, float gain);

// Noise shaped by filters and an envelope.
struct NoiseBurst {
    std::uint32_t seed = 1;
    float lowpassHz = 0.0f;   // 0 leaves the top open
    int lowpassPoles = 1;     // one-pole stages, each 6 dB an octave
    float highpassHz = 0.0f;  // 0 leaves the bottom open
    Envelope envelope;
};
void AddNoise(Buffer& out, float start, float seconds, const NoiseBurst& burst, float gain);

// One-pole filters in place; `poles` stages in series.
void Lowpass(Buffer& buffer, float hz, int poles = 1);
void Highpass(Buffer& buffer, float hz, int poles = 1);

// Adds `source` into `out` from `start` seconds on, scaled by `gain`.
void Mix(Buffer& out, const Buffer& source, float start, float gain);
// Repeats of the buffer `delay` seconds apart, each `feedback` times the last,
// until they are inaudible; the buffer grows to hold them.
void AddEcho(Buffer& buffer, float delay, float feedback);

// Scales the buffer so its loudest sample is `peak` (of full scale).
void Normalize(Buffer& buffer, float peak);
// Drops the end of the buffer after its last sample louder than `level`: the
// inaudible tail an echo leaves, which would only hold a mixer channel.
void TrimTail(Buffer& buffer, float level);
// Ramps both ends to silence so a one-shot neither starts nor stops with a click.
void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut);

// Two ways to close a loop of `length` samples from a longer buffer:
// WrapAround adds what runs past the end onto the start, as playing the loop
// twice would (for notes with their own envelopes); CrossfadeLoop blends the
// overrun into the start, fading one in as the other goes (for steady textures
// such as noise, which would get louder where two copies add up).
void WrapAround(Buffer& buffer, std::size_t length);
void CrossfadeLoop(Buffer& buffer, std::size_t length);

// The buffer as 16-bit samples, clipped to full scale.
std::vector<std::int16_t> ToSamples(const Buffer& buffer);
// The buffer as a clip: 16-bit samples at kSampleRate.
ClipHandle ToClip(std::string name, const Buffer& buffer, AudioBus bus = AudioBus::Effects);

}  // namespace SoundSynth
