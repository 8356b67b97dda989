// Reads a raw recording of the mix (what SDL's disk audio driver writes:
// interleaved stereo frames, no header) and prints its figures as one line of
// JSON: seconds, peak and RMS in dBFS, integrated loudness in LUFS and the
// samples at full scale. scripts/audio-check.sh runs it on each recording.
#include "engine/audio/audio_meter.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A figure of minus infinity (silence) printed as JSON's null.
std::string Figure(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"ovela-audio-stats: the figures of a raw stereo recording"};
    std::string file;
    std::string format = "f32";
    int rate = 44100;
    double skipSeconds = 0.0;
    app.add_option("file", file, "The recording")->required();
    app.add_option("--format", format, "Sample format: f32 (float) or s16")
        ->check(CLI::IsMember({"f32", "s16"}));
    app.add_option("--rate", rate, "Frames a second")->check(CLI::PositiveNumber);
    app.add_option("--skip", skipSeconds, "Seconds at the start left out")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "ovela-audio-stats: cannot read " << file << "\n";
        return 1;
    }
    const std::size_t sampleBytes = format == "f32" ? 4 : 2;
    in.seekg(static_cast<std::streamoff>(std::llround(skipSeconds * rate)) * 2 *
             static_cast<std::streamoff>(sampleBytes));
    AudioMeter meter(rate);
    std::vector<char> bytes(1 << 16);
    while (in) {
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const auto got = static_cast<std::size_t>(in.gcount()) / (2 * sampleBytes) * 2;
        if (got == 0) break;
        if (format == "f32") {
            std::vector<float> samples(got);
            std::memcpy(samples.data(), bytes.data(), got * sampleBytes);
            meter.AddFrames(samples);
        } else {
            std::vector<std::int16_t> samples(got);
            std::memcpy(samples.data(), bytes.data(), got * sampleBytes);
            meter.AddFrames(samples);
        }
    }
    std::cout << "{\"seconds\": " << Figure(meter.seconds())
              << ", \"peakDbfs\": " << Figure(meter.peakDbfs())
              << ", \"rmsDbfs\": " << Figure(meter.rmsDbfs())
              << ", \"lufs\": " << Figure(meter.integratedLufs())
              << ", \"fullScaleSamples\": " << meter.fullScaleSamples() << "}\n";
    return 0;
}
