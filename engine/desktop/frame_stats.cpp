#include "engine/desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

template <class T>
T Percentile(std::vector<T> values, double fraction) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::llround(fraction * static_cast<double>(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

void FrameStats::Reserve(long long frames) {
    if (frames <= 0) return;
    cpuSeconds_.reserve(static_cast<std::size_t>(frames));
    frameSeconds_.reserve(static_cast<std::size_t>(frames));
    drawCalls_.reserve(static_cast<std::size_t>(frames));
}

void FrameStats::Add(double cpuSeconds, double frameSeconds, int drawCalls) {
    cpuSeconds_.push_back(cpuSeconds);
    frameSeconds_.push_back(frameSeconds);
    drawCalls_.push_back(drawCalls);
}

std::string FrameStats::Report(int width, int height) const {
    // The first frames build the atlas and compile shaders: leave them out of
    // the steady-state figures when there are enough frames.
    const auto steady = [warmUp = cpuSeconds_.size() > 20 ? 10 : 0](const auto& all) {
        return std::vector(all.begin() + static_cast<std::ptrdiff_t>(warmUp), all.end());
    };
    const std::vector<double> cpu = steady(cpuSeconds_);
    const std::vector<double> frame = steady(frameSeconds_);
    const std::vector<int> calls = steady(drawCalls_);
    const int mostCalls = calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
    char line[320];
    std::snprintf(line, sizeof line,
                  "{\"frames\": %zu, \"cpuMsMedian\": %.3f, \"cpuMsP99\": %.3f, "
                  "\"frameMsMedian\": %.3f, \"frameMsP99\": %.3f, \"drawCallsMedian\": %d, "
                  "\"drawCallsMax\": %d, \"width\": %d, \"height\": %d, \"cores\": %u}",
                  cpu.size(), Percentile(cpu, 0.5) * 1000.0, Percentile(cpu, 0.99) * 1000.0,
                  Percentile(frame, 0.5) * 1000.0, Percentile(frame, 0.99) * 1000.0,
                  Percentile(calls, 0.5), mostCalls, width, height,
                  std::thread::hardware_concurrency());
    return line;
}
