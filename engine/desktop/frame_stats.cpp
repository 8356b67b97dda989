/*
 * Collects one sample per frame in six parallel vectors and condenses them into one line of JSON.
 * Add appends to all six at once, so an index means the same frame in each, and Report relies on
 * that when it cuts the same warm-up from all of them. Nothing is sorted or summed until Report
 * runs, which works on copies and leaves the samples as they were.
 */
#include "engine/desktop/frame_stats.h"

#include "engine/core/usable_cores.h"
#include "engine/desktop/process_memory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

// Nearest rank, without interpolating: the result is a value that really occurred. Four values at
// 0.5 give 1.5, rounded to index 2, the upper of the middle pair; 100 values at 0.99 give index
// 98, one below the largest. `values` is a copy, so sorting it leaves the caller's frame order
// alone.
template <class T>
T Percentile(std::vector<T> values, double fraction) {
    // Must come first: size() - 1 is unsigned and would wrap on an empty vector.
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::llround(fraction * static_cast<double>(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

struct AllocationFigures {
    long long median = -1;
    long long most = -1;
    long long total = -1;
    long long frames = -1;  // how many frames allocated at all
};

// -1 throughout when the frames were not counted.
AllocationFigures Summarise(const std::vector<std::int64_t>& counts) {
    AllocationFigures figures;
    // The first count speaks for the whole run.
    if (counts.empty() || counts.front() < 0) return figures;
    figures.median = Percentile(counts, 0.5);
    figures.most = *std::max_element(counts.begin(), counts.end());
    // The total starts from -1, the uncounted mark, so it needs zeroing before the sum.
    figures.total = 0;
    figures.frames = 0;
    for (const std::int64_t count : counts) {
        figures.total += count;
        // Counts of 0, 0, 0 and 5 give a median of 0, but one frame here and a total of 5.
        if (count > 0) ++figures.frames;
    }
    return figures;
}

}  // namespace

void FrameStats::Reserve(long long frames) {
    // A run without a frame limit passes 0 and lets the vectors grow; a negative number would turn
    // into a huge size in the casts below.
    if (frames <= 0) return;
    cpuSeconds_.reserve(static_cast<std::size_t>(frames));
    frameSeconds_.reserve(static_cast<std::size_t>(frames));
    drawCalls_.reserve(static_cast<std::size_t>(frames));
    gameAllocations_.reserve(static_cast<std::size_t>(frames));
    frameAllocations_.reserve(static_cast<std::size_t>(frames));
    processAllocations_.reserve(static_cast<std::size_t>(frames));
}

void FrameStats::Add(double cpuSeconds, double frameSeconds, int drawCalls,
                     Allocations allocations) {
    cpuSeconds_.push_back(cpuSeconds);
    frameSeconds_.push_back(frameSeconds);
    drawCalls_.push_back(drawCalls);
    gameAllocations_.push_back(allocations.game);
    frameAllocations_.push_back(allocations.frame);
    processAllocations_.push_back(allocations.process);
}

std::string FrameStats::Report(int width, int height) const {
    // The first frames build the atlas and compile shaders: leave them out of
    // the steady-state figures when there are enough frames.
    const auto steady = [warmUp = cpuSeconds_.size() > 20 ? 10 : 0](const auto& all) {
        // The parentheses matter: braces would deduce a vector holding the two iterators.
        return std::vector(all.begin() + static_cast<std::ptrdiff_t>(warmUp), all.end());
    };
    const std::vector<double> cpu = steady(cpuSeconds_);
    const std::vector<double> frame = steady(frameSeconds_);
    const std::vector<int> calls = steady(drawCalls_);
    const int mostCalls = calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
    const AllocationFigures game = Summarise(steady(gameAllocations_));
    const AllocationFigures whole = Summarise(steady(frameAllocations_));
    const AllocationFigures process = Summarise(steady(processAllocations_));
    char line[1024];
    // Arguments must follow the format's order and types. "frames" is the count after the warm-up
    // cut, so 100 frames run print as 90. An unset launch time of -0.001 seconds prints as -1.0.
    std::snprintf(line, sizeof line,
                  "{\"launchMs\": %.1f, \"launchMsFromExec\": %.1f, \"frames\": %zu, "
                  "\"frameMsMedian\": %.3f, \"frameMsP99\": %.3f, "
                  "\"cpuMsMedian\": %.3f, \"cpuMsP99\": %.3f, \"drawCallsMedian\": %d, "
                  "\"drawCallsMax\": %d, \"gameAllocsPerFrameMedian\": %lld, "
                  "\"gameAllocsPerFrameMax\": %lld, \"gameAllocsTotal\": %lld, "
                  "\"gameAllocFrames\": %lld, "
                  "\"frameAllocsPerFrameMedian\": %lld, \"frameAllocsPerFrameMax\": %lld, "
                  "\"frameAllocsTotal\": %lld, \"processAllocsPerFrameMedian\": %lld, "
                  "\"processAllocsPerFrameMax\": %lld, \"processAllocsTotal\": %lld, "
                  "\"rssKbAfterMinute\": %lld, "
                  "\"rssKbFinal\": %lld, \"rssKbPeak\": %lld, \"width\": %d, "
                  "\"height\": %d, \"cores\": %u, \"coresUsable\": %d}",
                  launchSeconds_ * 1000.0, launchFromExecSeconds_ * 1000.0, cpu.size(),
                  Percentile(frame, 0.5) * 1000.0, Percentile(frame, 0.99) * 1000.0,
                  Percentile(cpu, 0.5) * 1000.0, Percentile(cpu, 0.99) * 1000.0,
                  Percentile(calls, 0.5), mostCalls, game.median, game.most, game.total,
                  game.frames, whole.median, whole.most, whole.total, process.median, process.most,
                  process.total, static_cast<long long>(minuteResidentKb_),
                  static_cast<long long>(ProcessMemory::ResidentKilobytes()),
                  static_cast<long long>(ProcessMemory::PeakResidentKilobytes()), width, height,
                  std::thread::hardware_concurrency(), UsableCores());
    return line;
}
