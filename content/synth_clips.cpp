#include "content/synth_clips.h"

#include "content/sound_synth.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>

using namespace SoundSynth;

namespace {

// Peaks of full scale. Interface sounds sit well under the action so a burst of
// clicks and coins never masks a shot; the loudest sound keeps headroom for
// several playing at once.
constexpr float kInterfacePeak = 0.45f;
constexpr float kEventPeak = 0.6f;
constexpr float kShotPeak = 0.8f;
constexpr float kExplosionPeak = 0.9f;
constexpr float kDronePeak = 0.5f;  // a sound that never stops sits under the rest

// Below -60 dB of full scale a tail is inaudible under anything else.
constexpr float kInaudible = 1e-3f;

// Brings a one-shot to its peak and cuts the inaudible tail its echo left,
// ending it on a short fade so the cut never clicks.
void Finish(Buffer& out, float peak) {
    Normalize(out, peak);
    TrimTail(out, kInaudible);
    FadeEdges(out, 0.0f, 0.01f);
}

// The frequency of a MIDI note: 69 is A4 at 440 Hz, 60 is middle C.
float Hz(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

Voice Tone(std::vector<float> pitch, std::vector<float> partials, Envelope envelope) {
    Voice voice;
    voice.pitch = std::move(pitch);
    voice.partials = std::move(partials);
    voice.envelope = envelope;
    return voice;
}

// Timbres as harmonic amplitudes: odd harmonics for the hollow chip-like coins,
// a falling series for brass, a near-sine for soft pads and plucks.
const std::vector<float> kSquareish{1.0f, 0.0f, 0.3f, 0.0f, 0.15f, 0.0f, 0.08f};
const std::vector<float> kTriangleish{1.0f, 0.0f, 0.11f, 0.0f, 0.04f};
const std::vector<float> kBrass{1.0f, 0.6f, 0.45f, 0.3f, 0.22f, 0.15f, 0.1f, 0.07f};

Buffer Click() {
    Buffer out;
    AddVoice(out, 0.0f, 0.05f, Tone({1500.0f}, {1.0f, 0.2f}, {0.001f, 0.012f, 0.01f}), 1.0f);
    NoiseBurst tick;
    tick.seed = 11;
    tick.highpassHz = 3000.0f;
    tick.envelope = {0.0005f, 0.004f, 0.005f};
    AddNoise(out, 0.0f, 0.02f, tick, 0.3f);
    Finish(out, kInterfacePeak);
    return out;
}

Buffer ScoreUp() {
    // The classic coin: a short note, then a fourth above that rings out.
    Buffer out;
    AddVoice(out, 0.0f, 0.08f, Tone({Hz(83)}, kSquareish, {0.002f, 0.0f, 0.01f}), 1.0f);
    AddVoice(out, 0.075f, 0.35f, Tone({Hz(88)}, kSquareish, {0.002f, 0.12f, 0.08f}), 1.0f);
    Finish(out, kInterfacePeak);
    return out;
}

Buffer ScoreDown() {
    // The coin turned over: a note, then a lower one sagging further.
    Buffer out;
    AddVoice(out, 0.0f, 0.1f, Tone({Hz(76)}, kTriangleish, {0.003f, 0.0f, 0.015f}), 1.0f);
    AddVoice(out, 0.1f, 0.32f, Tone({Hz(72), Hz(67)}, kTriangleish, {0.003f, 0.25f, 0.08f}), 1.0f);
    Finish(out, kInterfacePeak);
    return out;
}

Buffer Ban() {
    // A rising C major arpeggio, then the chord held with a little vibrato.
    Buffer out;
    const Envelope pickup{0.015f, 0.0f, 0.03f};
    const std::array<int, 3> steps{72, 76, 79};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        AddVoice(out, 0.13f * static_cast<float>(i), 0.12f, Tone({Hz(steps[i])}, kBrass, pickup),
                 0.8f);
    }
    for (int note : {60, 76, 79, 84}) {
        Voice held = Tone({Hz(note)}, kBrass, {0.02f, 1.5f, 0.35f});
        held.vibratoHz = 5.0f;
        held.vibratoDepth = 0.005f;
        AddVoice(out, 0.39f, 0.95f, held, note == 60 ? 0.5f : 0.6f);
    }
    Lowpass(out, 3500.0f);  // rounds the brass off so it cheers rather than blares
    AddEcho(out, 0.18f, 0.25f);
    Finish(out, kEventPeak);
    return out;
}

Buffer WhaleCall() {
    // A slow moan that rises and sinks, with a fainter overtone gliding its own
    // way, dulled and repeated as sound is under water.
    Buffer out;
    Voice moan =
        Tone({170.0f, 260.0f, 230.0f, 140.0f}, {1.0f, 0.5f, 0.25f, 0.1f}, {0.4f, 0.0f, 0.8f});
    moan.vibratoHz = 4.0f;
    moan.vibratoDepth = 0.01f;
    AddVoice(out, 0.0f, 2.6f, moan, 1.0f);
    Voice overtone = Tone({520.0f, 610.0f, 480.0f}, {1.0f, 0.3f}, {0.6f, 0.0f, 0.7f});
    overtone.vibratoHz = 3.0f;
    overtone.vibratoDepth = 0.015f;
    AddVoice(out, 0.5f, 1.8f, overtone, 0.25f);
    Lowpass(out, 1500.0f, 2);
    AddEcho(out, 0.4f, 0.35f);
    Finish(out, kEventPeak);
    return out;
}

struct ShotShape {
    std::uint32_t seed;
    float brightHz;  // top of the crack
    float decay;     // seconds of the crack's fall
    float thumpHz;   // start of the thump's drop
};
constexpr ShotShape kShot1{21, 3500.0f, 0.06f, 160.0f};
constexpr ShotShape kShot2{22, 2600.0f, 0.08f, 140.0f};
constexpr ShotShape kShot3{23, 4200.0f, 0.05f, 180.0f};

Buffer Gunshot(const ShotShape& shape) {
    Buffer out;
    NoiseBurst crack;
    crack.seed = shape.seed;
    crack.lowpassHz = shape.brightHz;
    crack.lowpassPoles = 2;
    crack.highpassHz = 120.0f;
    crack.envelope = {0.001f, shape.decay, 0.15f};
    AddNoise(out, 0.0f, 0.45f, crack, 1.0f);
    AddVoice(out, 0.0f, 0.2f, Tone({shape.thumpHz, 55.0f}, {1.0f, 0.3f}, {0.001f, 0.05f, 0.05f}),
             0.6f);
    AddEcho(out, 0.11f, 0.25f);  // the slap back off a hull
    Finish(out, kShotPeak);
    return out;
}

Buffer Explosion() {
    // A bright crack, a body of dull noise and a long rumble, over a falling thump.
    Buffer out;
    NoiseBurst crack;
    crack.seed = 101;
    crack.lowpassHz = 5000.0f;
    crack.envelope = {0.001f, 0.04f, 0.1f};
    AddNoise(out, 0.0f, 0.3f, crack, 0.6f);
    NoiseBurst body;
    body.seed = 202;
    body.lowpassHz = 900.0f;
    body.lowpassPoles = 2;
    body.envelope = {0.005f, 0.35f, 0.4f};
    AddNoise(out, 0.0f, 1.6f, body, 1.0f);
    NoiseBurst rumble;
    rumble.seed = 303;
    rumble.lowpassHz = 160.0f;
    rumble.lowpassPoles = 3;
    rumble.envelope = {0.02f, 0.9f, 0.6f};
    AddNoise(out, 0.0f, 2.2f, rumble, 6.0f);  // so narrow a band is quiet until raised
    AddVoice(out, 0.0f, 1.0f, Tone({110.0f, 28.0f}, {1.0f, 0.4f}, {0.002f, 0.35f, 0.2f}), 0.8f);
    AddEcho(out, 0.23f, 0.3f);
    Finish(out, kExplosionPeak);
    return out;
}

Buffer EngineLoop() {
    // Every periodic part repeats a whole number of times in the loop, so its
    // end runs into its start; only the noise needs a crossfade.
    constexpr float kLoopSeconds = 2.0f;
    constexpr float kOverlapSeconds = 0.25f;
    const std::size_t length = Samples(kLoopSeconds);
    Buffer out;
    AddVoice(out, 0.0f, kLoopSeconds,
             Tone({48.0f}, {1.0f, 0.7f, 0.5f, 0.4f, 0.3f, 0.2f, 0.15f, 0.1f, 0.08f, 0.05f},
                  {0.0f, 0.0f, 0.0f}),
             1.0f);
    NoiseBurst wash;
    wash.seed = 77;
    wash.lowpassHz = 400.0f;
    wash.lowpassPoles = 2;
    wash.envelope = {0.0f, 0.0f, 0.0f};
    Buffer noise;
    AddNoise(noise, 0.0f, kLoopSeconds + kOverlapSeconds, wash, 1.5f);
    CrossfadeLoop(noise, length);
    Mix(out, noise, 0.0f, 1.0f);
    // The cylinders' chug: 12 firings a second with a lopsided 6 Hz beat.
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double chug =
            0.5 + 0.5 * std::sin(kTwoPi * 12.0 * t) + 0.2 * std::sin(kTwoPi * 6.0 * t);
        out[i] *= static_cast<float>(1.0 - 0.3 * chug);
    }
    Normalize(out, kDronePeak);
    return out;
}

// The map's music: a slow I-vi-IV-V in C at 80 beats a minute, two bars a
// chord, as soft pads under a plucked arpeggio with an echo, over a round bass;
// then a variation on vi-IV-ii-V with the arpeggio turned round. 48 seconds,
// wrapped so the last chord's tail rings into the first.
struct Chord {
    int bass;
    std::array<int, 3> pad;
    std::array<int, 4> arpeggio;
};
constexpr std::array<Chord, 4> kProgression{{
    {36, {64, 67, 71}, {72, 76, 79, 83}},  // Cmaj7
    {33, {64, 69, 72}, {69, 72, 76, 79}},  // Am7
    {41, {69, 72, 76}, {65, 69, 72, 76}},  // Fmaj7
    {43, {62, 67, 71}, {67, 71, 74, 81}},  // G add9
}};
constexpr std::array<Chord, 4> kVariation{{
    {33, {64, 67, 72}, {69, 72, 76, 79}},  // Am7
    {41, {65, 69, 72}, {65, 69, 72, 76}},  // Fmaj7
    {38, {62, 65, 69}, {62, 65, 69, 72}},  // Dm7
    {43, {62, 67, 71}, {67, 71, 74, 79}},  // G
}};
constexpr float kEighth = 0.375f;                 // seconds at 80 beats a minute
constexpr float kChordSeconds = 16.0f * kEighth;  // two bars of four beats
// Arpeggio steps of a chord's two bars, as indices into its tones; -1 rests.
// The second bar answers the first rather than repeating it.
constexpr std::array<int, 16> kPattern{0, 1, 2, 3, 2, 1, 2, 1, 0, 2, 3, -1, 3, 2, 1, -1};
constexpr std::array<int, 16> kVariationPattern{3, 2, 1, 0, -1, 1, 2, 3, 2, -1, 1, 0, 1, 2, -1, 0};

// One pass of `chords` from `start` seconds: pads and plucks into their own
// buffers, to be filtered apart; the bass straight into `out`.
void AddMapChords(Buffer& out, Buffer& pads, Buffer& plucks, const std::array<Chord, 4>& chords,
                  const std::array<int, 16>& pattern, float start) {
    const std::vector<float> padTone{1.0f, 0.35f, 0.15f, 0.07f, 0.03f};
    const std::vector<float> pluckTone{1.0f, 0.25f, 0.08f};
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const Chord& chord = chords[c];
        const float at = start + kChordSeconds * static_cast<float>(c);
        // Each pad note twice, a few cents apart, for a slow chorus; it swells in
        // and fades across the next chord's start.
        for (int note : chord.pad) {
            for (float detune : {0.9975f, 1.0025f}) {
                AddVoice(pads, at, kChordSeconds + 1.5f,
                         Tone({Hz(note) * detune}, padTone, {1.2f, 0.0f, 2.0f}), 0.2f);
            }
        }
        AddVoice(out, at, kChordSeconds,
                 Tone({Hz(chord.bass)}, {1.0f, 0.5f, 0.25f, 0.1f}, {0.08f, 3.0f, 1.0f}), 0.35f);
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            if (pattern[step] < 0) continue;
            const int note = chord.arpeggio[static_cast<std::size_t>(pattern[step])];
            const float accent = step % 4 == 0 ? 1.0f : 0.7f;
            AddVoice(plucks, at + kEighth * static_cast<float>(step), 1.4f,
                     Tone({Hz(note)}, pluckTone, {0.004f, 0.4f, 0.25f}), 0.22f * accent);
        }
        // A faint bell an octave over the top note marks each change.
        AddVoice(plucks, at, 3.0f,
                 Tone({Hz(chord.arpeggio.back() + 12)}, {1.0f, 0.0f, 0.2f}, {0.01f, 1.2f, 0.5f}),
                 0.08f);
    }
}

Buffer MapMusic() {
    const float pass = kChordSeconds * kProgression.size();
    const std::size_t length = Samples(2.0f * pass);
    Buffer pads;
    Buffer plucks;
    Buffer out;
    AddMapChords(out, pads, plucks, kProgression, kPattern, 0.0f);
    AddMapChords(out, pads, plucks, kVariation, kVariationPattern, pass);
    Lowpass(pads, 1800.0f);  // warm, never hissy
    AddEcho(plucks, 1.5f * kEighth, 0.3f);
    Lowpass(plucks, 4000.0f);
    Mix(out, pads, 0.0f, 1.0f);
    Mix(out, plucks, 0.0f, 1.0f);
    WrapAround(out, length);
    Normalize(out, kEventPeak);
    return out;
}

// The sea's music: D minor at 96 beats a minute, i-VI-III-VII, two bars a
// chord, 20 seconds. The calm layer is slow pads, a soft bass and a sparse
// bell; the fight layer, in step with it, adds a driving bass, drums and a
// high ostinato. Both are the same length and wrap the same way, so started
// together they stay together.
constexpr float kSeaEighth = 0.3125f;
constexpr float kSeaChordSeconds = 16.0f * kSeaEighth;
struct SeaChord {
    int bass;
    std::array<int, 4> tones;
};
constexpr std::array<SeaChord, 4> kSeaChords{{
    {38, {62, 65, 69, 76}},  // Dm9
    {34, {62, 65, 69, 70}},  // Bbmaj7
    {41, {60, 65, 69, 72}},  // F
    {36, {60, 64, 67, 72}},  // C
}};
constexpr float kSeaSeconds = kSeaChordSeconds * kSeaChords.size();

Buffer SeaCalm() {
    Buffer pads;
    Buffer bells;
    Buffer out;
    const std::vector<float> padTone{1.0f, 0.3f, 0.12f, 0.05f};
    // A bell every half bar, walking the chord's tones: the melody's outline.
    constexpr std::array<int, 4> kBellSteps{3, 1, 2, 0};
    for (std::size_t c = 0; c < kSeaChords.size(); ++c) {
        const SeaChord& chord = kSeaChords[c];
        const float at = kSeaChordSeconds * static_cast<float>(c);
        for (std::size_t t = 0; t < 3; ++t) {
            for (float detune : {0.997f, 1.003f}) {
                AddVoice(pads, at, kSeaChordSeconds + 2.0f,
                         Tone({Hz(chord.tones[t]) * detune}, padTone, {1.8f, 0.0f, 2.5f}), 0.2f);
            }
        }
        AddVoice(out, at, kSeaChordSeconds,
                 Tone({Hz(chord.bass)}, {1.0f, 0.4f, 0.15f}, {0.3f, 4.0f, 1.2f}), 0.3f);
        for (std::size_t step = 0; step < kBellSteps.size(); ++step) {
            const int note = chord.tones[kBellSteps[step]] + 12;
            AddVoice(bells, at + 4.0f * kSeaEighth * static_cast<float>(step), 2.5f,
                     Tone({Hz(note)}, {1.0f, 0.0f, 0.25f, 0.0f, 0.1f}, {0.005f, 0.6f, 0.6f}),
                     step % 2 == 0 ? 0.12f : 0.08f);
        }
    }
    Lowpass(pads, 1400.0f);
    AddEcho(bells, 3.0f * kSeaEighth, 0.35f);
    Lowpass(bells, 5000.0f);
    Mix(out, pads, 0.0f, 1.0f);
    Mix(out, bells, 0.0f, 1.0f);
    WrapAround(out, Samples(kSeaSeconds));
    Normalize(out, kEventPeak);
    return out;
}

Buffer SeaFight() {
    Buffer out;
    Buffer drums;
    Buffer strings;
    const std::vector<float> sawish{1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.14f};
    // Low tom on the first, fourth and seventh eighths of a bar, a lighter
    // snare on two and four: a gallop under the chords.
    constexpr std::array<int, 8> kToms{1, 0, 0, 1, 0, 0, 1, 0};
    constexpr std::array<int, 8> kSnares{0, 0, 1, 0, 0, 0, 1, 0};
    constexpr std::array<int, 8> kOstinato{0, 1, 2, 1, 3, 2, 1, 2};
    for (std::size_t c = 0; c < kSeaChords.size(); ++c) {
        const SeaChord& chord = kSeaChords[c];
        const float at = kSeaChordSeconds * static_cast<float>(c);
        for (std::size_t step = 0; step < 16; ++step) {
            const float beat = at + kSeaEighth * static_cast<float>(step);
            const std::size_t inBar = step % 8;
            // The bass pulses on every eighth, the octave on the off-beats.
            AddVoice(
                out, beat, kSeaEighth * 0.9f,
                Tone({Hz(chord.bass + (inBar % 2 == 1 ? 12 : 0))}, sawish, {0.004f, 0.12f, 0.04f}),
                0.3f);
            if (kToms[inBar] != 0) {
                AddVoice(drums, beat, 0.35f,
                         Tone({110.0f, 55.0f}, {1.0f, 0.3f}, {0.001f, 0.1f, 0.1f}), 0.9f);
                NoiseBurst skin;
                skin.seed = 700 + static_cast<std::uint32_t>(step);
                skin.lowpassHz = 900.0f;
                skin.envelope = {0.001f, 0.05f, 0.05f};
                AddNoise(drums, beat, 0.15f, skin, 0.5f);
            }
            if (kSnares[inBar] != 0) {
                NoiseBurst snare;
                snare.seed = 740 + static_cast<std::uint32_t>(step);
                snare.highpassHz = 1500.0f;
                snare.lowpassHz = 8000.0f;
                snare.envelope = {0.001f, 0.06f, 0.06f};
                AddNoise(drums, beat, 0.2f, snare, 0.35f);
            }
            const int note = chord.tones[static_cast<std::size_t>(kOstinato[inBar])] + 12;
            AddVoice(strings, beat, kSeaEighth, Tone({Hz(note)}, sawish, {0.01f, 0.0f, 0.06f}),
                     step % 4 == 0 ? 0.12f : 0.08f);
        }
    }
    Lowpass(out, 900.0f);
    Lowpass(strings, 3000.0f);
    Mix(out, drums, 0.0f, 1.0f);
    Mix(out, strings, 0.0f, 1.0f);
    WrapAround(out, Samples(kSeaSeconds));
    Normalize(out, kEventPeak);
    return out;
}

Buffer Surf() {
    // A wave breaking far off (dull noise that swells and ebbs) and a gull's
    // two falling cries over it.
    Buffer out;
    NoiseBurst wash;
    wash.seed = 404;
    wash.lowpassHz = 700.0f;
    wash.lowpassPoles = 2;
    wash.envelope = {0.9f, 0.8f, 0.9f};
    AddNoise(out, 0.0f, 2.6f, wash, 1.0f);
    for (const float start : {0.7f, 1.1f}) {
        AddVoice(out, start, 0.28f, Tone({1900.0f, 1300.0f}, {1.0f, 0.35f}, {0.02f, 0.0f, 0.08f}),
                 0.18f);
    }
    Finish(out, kEventPeak);
    return out;
}

Buffer Gull() {
    // Three falling cries with a harsh edge, the second answered from higher,
    // and the third fainter as the flock moves on.
    Buffer out;
    struct Cry {
        float start, high, low, gain;
    };
    for (const Cry cry : {Cry{0.0f, 2100.0f, 1350.0f, 1.0f}, Cry{0.34f, 2400.0f, 1500.0f, 0.85f},
                          Cry{0.9f, 2000.0f, 1300.0f, 0.5f}}) {
        Voice voice = Tone({cry.high, cry.high * 0.92f, cry.low}, {1.0f, 0.5f, 0.3f, 0.15f},
                           {0.015f, 0.0f, 0.09f});
        voice.vibratoHz = 28.0f;  // the throaty flutter of a gull's call
        voice.vibratoDepth = 0.02f;
        AddVoice(out, cry.start, 0.3f, voice, cry.gain);
    }
    Finish(out, kEventPeak);
    return out;
}

Buffer Spend() {
    // A till: two quick bright strikes a sixth apart over a short rattle of
    // coins, unlike the coin's square chirp or its sag when lost.
    Buffer out;
    const std::vector<float> bell{1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.25f};
    AddVoice(out, 0.0f, 0.25f, Tone({Hz(91)}, bell, {0.001f, 0.06f, 0.05f}), 0.8f);
    AddVoice(out, 0.07f, 0.45f, Tone({Hz(100)}, bell, {0.001f, 0.12f, 0.1f}), 1.0f);
    for (int tick = 0; tick < 5; ++tick) {
        NoiseBurst coin;
        coin.seed = 500 + static_cast<std::uint32_t>(tick);
        coin.highpassHz = 4000.0f;
        coin.envelope = {0.0005f, 0.008f, 0.01f};
        AddNoise(out, 0.02f + 0.035f * static_cast<float>(tick), 0.03f, coin,
                 0.5f - 0.07f * static_cast<float>(tick));
    }
    Finish(out, kInterfacePeak);
    return out;
}

Buffer SeaButton() {
    // A drop of water: a round tone that leaps up an octave and is gone.
    Buffer out;
    AddVoice(out, 0.0f, 0.09f,
             Tone({520.0f, 900.0f, 1250.0f}, {1.0f, 0.1f}, {0.002f, 0.03f, 0.03f}), 1.0f);
    AddVoice(out, 0.04f, 0.08f, Tone({1800.0f, 2400.0f}, {1.0f}, {0.002f, 0.02f, 0.03f}), 0.15f);
    Finish(out, kInterfacePeak);
    return out;
}

Buffer MissileLaunch() {
    // A pop of ignition, then a roar that brightens and a whine that climbs as
    // the missile gets away.
    Buffer out;
    AddVoice(out, 0.0f, 0.3f, Tone({140.0f, 45.0f}, {1.0f, 0.4f}, {0.001f, 0.08f, 0.1f}), 0.7f);
    NoiseBurst roar;
    roar.seed = 601;
    roar.lowpassHz = 2500.0f;
    roar.highpassHz = 200.0f;
    roar.envelope = {0.06f, 0.5f, 0.5f};
    AddNoise(out, 0.02f, 1.3f, roar, 1.0f);
    NoiseBurst hiss;
    hiss.seed = 602;
    hiss.highpassHz = 3000.0f;
    hiss.envelope = {0.15f, 0.35f, 0.4f};
    AddNoise(out, 0.1f, 1.0f, hiss, 0.3f);
    AddVoice(out, 0.05f, 1.1f,
             Tone({300.0f, 700.0f, 1100.0f}, {1.0f, 0.3f, 0.1f}, {0.1f, 0.5f, 0.4f}), 0.12f);
    Finish(out, kShotPeak);
    return out;
}

Buffer RocketSalvo() {
    // A pod's rockets leave a few hundredths apart: tearing hisses on low
    // pops, one over the next, thicker than any one shot.
    Buffer out;
    for (int rocket = 0; rocket < 3; ++rocket) {
        const float at = 0.035f * static_cast<float>(rocket);
        AddVoice(out, at, 0.15f, Tone({95.0f, 60.0f}, {1.0f, 0.3f}, {0.001f, 0.04f, 0.05f}), 0.5f);
        NoiseBurst tear;
        tear.seed = 611 + static_cast<std::uint32_t>(rocket);
        tear.highpassHz = 1200.0f;
        tear.lowpassHz = 7000.0f;
        tear.envelope = {0.004f, 0.16f, 0.2f};
        AddNoise(out, at, 0.55f, tear, 0.8f);
    }
    Finish(out, kShotPeak);
    return out;
}

Buffer HarpoonShot() {
    // The gas gun's dull thud, then the line paying out: a buzzing whirr that
    // falls as the harpoon flies.
    Buffer out;
    NoiseBurst thud;
    thud.seed = 621;
    thud.lowpassHz = 600.0f;
    thud.lowpassPoles = 2;
    thud.envelope = {0.001f, 0.05f, 0.06f};
    AddNoise(out, 0.0f, 0.2f, thud, 2.0f);
    AddVoice(out, 0.0f, 0.2f, Tone({220.0f, 110.0f}, {1.0f, 0.5f}, {0.001f, 0.05f, 0.05f}), 0.6f);
    Voice line = Tone({180.0f, 150.0f, 120.0f}, kSquareish, {0.03f, 0.0f, 0.2f});
    line.vibratoHz = 35.0f;
    line.vibratoDepth = 0.04f;
    AddVoice(out, 0.06f, 0.7f, line, 0.15f);
    Finish(out, kShotPeak);
    return out;
}

Buffer HitVessel() {
    // Steel struck: inharmonic partials that ring a moment, over a tick.
    Buffer out;
    struct Partial {
        float hz, gain, decay;
    };
    for (const Partial p : {Partial{620.0f, 1.0f, 0.09f}, Partial{1090.0f, 0.6f, 0.07f},
                            Partial{1710.0f, 0.4f, 0.05f}, Partial{2530.0f, 0.25f, 0.04f}}) {
        AddVoice(out, 0.0f, 0.35f, Tone({p.hz}, {1.0f}, {0.0005f, p.decay, 0.1f}), p.gain);
    }
    NoiseBurst tick;
    tick.seed = 631;
    tick.highpassHz = 2500.0f;
    tick.envelope = {0.0005f, 0.01f, 0.01f};
    AddNoise(out, 0.0f, 0.04f, tick, 0.6f);
    Finish(out, kEventPeak);
    return out;
}

Buffer HitPlayer() {
    // Close and heavy: a hull's boom with a crunch of splinters, lower and
    // longer than a hit heard from afar.
    Buffer out;
    AddVoice(out, 0.0f, 0.5f, Tone({160.0f, 55.0f}, {1.0f, 0.6f, 0.3f}, {0.001f, 0.12f, 0.15f}),
             1.0f);
    NoiseBurst crunch;
    crunch.seed = 641;
    crunch.lowpassHz = 1800.0f;
    crunch.highpassHz = 150.0f;
    crunch.envelope = {0.001f, 0.09f, 0.12f};
    AddNoise(out, 0.0f, 0.45f, crunch, 1.2f);
    AddVoice(out, 0.0f, 0.4f, Tone({410.0f}, {1.0f}, {0.001f, 0.1f, 0.1f}), 0.2f);
    AddEcho(out, 0.09f, 0.2f);
    Finish(out, kEventPeak);
    return out;
}

Buffer MissionWon() {
    // G to C up through E and G, each a bell over brass, then C major held
    // high: brighter and longer than the ban's fanfare.
    Buffer out;
    const std::array<int, 4> steps{67, 72, 76, 79};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float at = 0.16f * static_cast<float>(i);
        AddVoice(out, at, 0.2f, Tone({Hz(steps[i])}, kBrass, {0.01f, 0.0f, 0.05f}), 0.7f);
        AddVoice(out, at, 0.8f, Tone({Hz(steps[i] + 12)}, {1.0f, 0.0f, 0.3f}, {0.002f, 0.3f, 0.2f}),
                 0.3f);
    }
    for (int note : {60, 72, 76, 79, 84}) {
        Voice held = Tone({Hz(note)}, kBrass, {0.03f, 1.2f, 0.5f});
        held.vibratoHz = 5.5f;
        held.vibratoDepth = 0.004f;
        AddVoice(out, 0.64f, 1.3f, held, note == 60 ? 0.5f : 0.45f);
    }
    Lowpass(out, 4500.0f);
    AddEcho(out, 0.2f, 0.25f);
    Finish(out, kEventPeak);
    return out;
}

Buffer MissionLost() {
    // A slow fall through C minor over a low drone, the last note sagging.
    Buffer out;
    const std::array<int, 4> steps{67, 63, 60, 55};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float at = 0.38f * static_cast<float>(i);
        const bool last = i + 1 == steps.size();
        const std::vector<float> pitch =
            last ? std::vector<float>{Hz(steps[i]), Hz(steps[i]) * 0.97f}
                 : std::vector<float>{Hz(steps[i])};
        AddVoice(out, at, last ? 1.4f : 0.45f,
                 Tone(pitch, {1.0f, 0.45f, 0.2f, 0.1f}, {0.04f, 0.0f, last ? 0.8f : 0.12f}), 0.8f);
    }
    AddVoice(out, 0.0f, 2.6f, Tone({Hz(36)}, {1.0f, 0.5f, 0.3f}, {0.3f, 0.0f, 0.9f}), 0.45f);
    Lowpass(out, 2200.0f);
    AddEcho(out, 0.3f, 0.3f);
    Finish(out, kEventPeak);
    return out;
}

// Weapon fire is heard as a few shots at once, however many guns fire: more
// only add up to a roar that masks what matters.
constexpr AudioPriority kRepeat = AudioPriority::Repeat;
constexpr int kShotVoices = 3;

// In the order a launch first plays them: the splash's chime and call, its
// surf, the map's interface and music, then the sea's.
constexpr SynthRecipe kRecipes[] = {
    {ClipNames::Ban, AudioBus::Effects, Ban},
    {ClipNames::WhaleCall, AudioBus::Effects, WhaleCall},
    {ClipNames::Surf, AudioBus::Effects, Surf},
    {ClipNames::Click, AudioBus::Interface, Click},
    {ClipNames::ScoreUp, AudioBus::Interface, ScoreUp},
    {ClipNames::ScoreDown, AudioBus::Interface, ScoreDown},
    {ClipNames::MapMusic, AudioBus::Music, MapMusic},
    {ClipNames::Gunshot1, AudioBus::Effects, [] { return Gunshot(kShot1); }, kRepeat, kShotVoices},
    {ClipNames::Gunshot2, AudioBus::Effects, [] { return Gunshot(kShot2); }, kRepeat, kShotVoices},
    {ClipNames::Gunshot3, AudioBus::Effects, [] { return Gunshot(kShot3); }, kRepeat, kShotVoices},
    {ClipNames::Explosion, AudioBus::Effects, Explosion, AudioPriority::Event, 3},
    {ClipNames::EngineLoop, AudioBus::Effects, EngineLoop},
    {ClipNames::Gull, AudioBus::Effects, Gull},
    {ClipNames::Spend, AudioBus::Interface, Spend},
    {ClipNames::SeaButton, AudioBus::Interface, SeaButton},
    {ClipNames::MissileLaunch, AudioBus::Effects, MissileLaunch, AudioPriority::Event, 2},
    {ClipNames::RocketSalvo, AudioBus::Effects, RocketSalvo, kRepeat, kShotVoices},
    {ClipNames::HarpoonShot, AudioBus::Effects, HarpoonShot, kRepeat, 2},
    {ClipNames::HitVessel, AudioBus::Effects, HitVessel, kRepeat, kShotVoices},
    {ClipNames::HitPlayer, AudioBus::Effects, HitPlayer, kRepeat, 2},
    {ClipNames::MissionWon, AudioBus::Interface, MissionWon},
    {ClipNames::MissionLost, AudioBus::Interface, MissionLost},
    {ClipNames::SeaCalm, AudioBus::Music, SeaCalm},
    {ClipNames::SeaFight, AudioBus::Music, SeaFight},
};

// The process's clips once made or adopted; only the main thread touches it.
std::vector<ClipHandle>& ProcessClips() {
    static std::vector<ClipHandle> clips;
    return clips;
}

}  // namespace

std::span<const SynthRecipe> SynthRecipes() { return kRecipes; }

std::shared_ptr<AudioClip> EmptyClip(const SynthRecipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->sampleRate = kSampleRate;
    clip->bus = recipe.bus;
    clip->priority = recipe.priority;
    clip->maxVoices = recipe.maxVoices;
    return clip;
}

std::vector<ClipHandle> SynthesiseClips() {
    std::vector<ClipHandle> clips;
    clips.reserve(std::size(kRecipes));
    for (const SynthRecipe& recipe : kRecipes) {
        auto clip = EmptyClip(recipe);
        clip->samples = ToSamples(recipe.make());
        clips.push_back(std::move(clip));
    }
    return clips;
}

bool AdoptSynthClips(std::vector<ClipHandle> clips) {
    std::vector<ClipHandle>& current = ProcessClips();
    if (!current.empty()) return false;
    current = std::move(clips);
    return true;
}

void RegisterSynthClips() {
    std::vector<ClipHandle>& clips = ProcessClips();
    if (clips.empty()) clips = SynthesiseClips();
    for (const ClipHandle& clip : clips) AudioClips::Register(clip);
}
