#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Per-frame figures for the --bench-frames report: the CPU time of the
// engine's frame and the drawing calls (not the buffer swap), the whole frame
// with the swap (where a software GL driver does most of its rasterising),
// and the draw calls.
class FrameStats {
public:
    void Reserve(long long frames);
    // Heap allocations the main thread made in one frame; -1 when nothing
    // counts them (see ProcessMemory::ThreadHeapAllocations).
    struct Allocations {
        std::int64_t game = -1;   // events, the engine's frame and the UI's layout
        std::int64_t frame = -1;  // the whole frame: the game's, GL's draws and the swap
        // Every thread over the whole frame: the driver's rasterisers, the
        // sound's mixer and the navigation workers with the main thread.
        std::int64_t process = -1;
    };
    void Add(double cpuSeconds, double frameSeconds, int drawCalls, Allocations allocations);
    // From the program's start to its first frame presented with the GL work
    // finished: what a player waits for at launch.
    void SetLaunch(double seconds) { launchSeconds_ = seconds; }
    // The same from the process's exec: the dynamic loading and the static
    // set-up before main are waited for too.
    void SetLaunchFromExec(double seconds) { launchFromExecSeconds_ = seconds; }
    // Resident memory once the first minute of frames has run.
    void SetMinuteResident(std::int64_t kilobytes) { minuteResidentKb_ = kilobytes; }
    // A line of JSON: the launch (ms, -1 when not set), frames, median and p99 milliseconds of both
    // times (the whole frame, GL finished, first: it is what the player waits for), draw calls
    // (median, most), heap allocations per frame, the game's (median, most, total, and how many
    // frames allocated at all: a median of 0 alone would hide a frame in ten that does), the
    // whole frame's and every thread's over the frame (median, most, total; -1 uncounted),
    // resident memory after the first minute, at the end and at its peak, the drawable size, the
    // machine's core count and the cores this process may run on.
    std::string Report(int width, int height) const;

private:
    std::vector<double> cpuSeconds_;
    std::vector<double> frameSeconds_;
    std::vector<int> drawCalls_;
    std::vector<std::int64_t> gameAllocations_;
    std::vector<std::int64_t> frameAllocations_;
    std::vector<std::int64_t> processAllocations_;
    std::int64_t minuteResidentKb_ = 0;
    double launchSeconds_ = -0.001;
    double launchFromExecSeconds_ = -0.001;
};
