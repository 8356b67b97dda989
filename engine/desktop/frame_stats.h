#pragma once

#include <string>
#include <vector>

// Per-frame figures for the --bench-frames report: the CPU time of the
// engine's frame and the drawing calls (not the buffer swap), the whole frame
// with the swap (where a software GL driver does most of its rasterising),
// and the draw calls.
class FrameStats {
public:
    void Reserve(long long frames);
    void Add(double cpuSeconds, double frameSeconds, int drawCalls);
    // A line of JSON: frames, median and p99 milliseconds of both times, draw
    // calls (median, most), the drawable size and the machine's core count.
    std::string Report(int width, int height) const;

private:
    std::vector<double> cpuSeconds_;
    std::vector<double> frameSeconds_;
    std::vector<int> drawCalls_;
};
