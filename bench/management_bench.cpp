// The authored management map played headless: how fast an hour of play
// simulates and whether its steady frames allocate.
#include "bench/allocation_counter.h"

#include "app/sim_session.h"
#include "platform/prefs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long long kFramesPerHour = 60LL * 60 * 60;

SimSession::Setup HeadlessHour() {
    SimSession::Setup setup;
    setup.frameSeconds = kFrameSeconds;
    setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};  // 2026-03-01T12:00:00Z
    return setup;
}

// One hour of the rival playing alone on a fresh store, at 60 frames a second.
void BM_OneHourOfTheMapAt60Fps(benchmark::State& state) {
    for (auto _ : state) {
        SimSession session(HeadlessHour(), MakeMemoryPrefs());
        session.Start();
        session.RunFrames(kFramesPerHour);
    }
    state.counters["simulated_fps"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFramesPerHour, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneHourOfTheMapAt60Fps)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap allocations per frame once the first minute has settled the map.
void BM_AllocationsPerMapFrame(benchmark::State& state) {
    SimSession session(HeadlessHour(), MakeMemoryPrefs());
    session.Start();
    session.RunFrames(3600);
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        session.RunFrames(1);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
