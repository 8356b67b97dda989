// The authored management map played headless on the player's SQLite store,
// as the game plays it: how fast its frames simulate and how often they
// allocate, early (the first minute, regions filling up) and late (the minute
// after an hour, the rival spread over the map) reported apart, because the
// late map is the heavier one and an average would hide it. The memory store
// runs beside as the baseline, so the file's share of a frame shows.
//
// What still allocates is a first use (a store key written for the first
// time, a list's first growth) or one of the rival's moves that makes
// something new; a steady frame allocates nothing.
#include "bench/allocation_counter.h"

#include "app/sim_session.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/prefs.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <dlfcn.h>
#include <memory>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long long kFramesPerMinute = 60LL * 60;
constexpr long long kFramesPerHour = 60 * kFramesPerMinute;

enum class Store { File, Memory };

// Every heap allocation of this thread (malloc too, so SQLite's), when the
// heap counter is preloaded:
//   LD_PRELOAD=build/bench/libovela_heap_counter.so build/bench/management_bench
using HeapCounter = std::uint64_t (*)();
HeapCounter FindHeapCounter() {
    static const auto counter =
        reinterpret_cast<HeapCounter>(dlsym(RTLD_DEFAULT, "OvelaHeapAllocations"));
    return counter;
}

// One headless game on a fresh store; the folder outlives the session that
// holds its file open.
struct HeadlessMap {
    explicit HeadlessMap(Store store) : session(Setup(), MakeStore(store, folder)) {
        session.Start();
    }

    static SimSession::Setup Setup() {
        SimSession::Setup setup;
        setup.frameSeconds = kFrameSeconds;
        setup.fixedClockStart = SystemTime{std::chrono::seconds{1772366400}};  // 2026-03-01T12:00Z
        return setup;
    }
    static std::unique_ptr<Prefs> MakeStore(Store store, const ScratchFolder& folder) {
        return store == Store::File ? OpenPrefsFile(folder.path() / "progress.sqlite")
                                    : MakeMemoryPrefs();
    }

    ScratchFolder folder{"ovela-bench"};
    SimSession session;
};

// Runs `frames` frames once per iteration and reports them: the iteration's
// time is theirs alone (manual time), so setup and the untimed hour before
// the late minute stay out of the figure.
void MeasureFrames(benchmark::State& state, SimSession& session, long long frames) {
    const HeapCounter heapCounter = FindHeapCounter();
    const std::uint64_t newsBefore = AllocationCounter::Count();
    const std::uint64_t heapBefore = heapCounter ? heapCounter() : 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.RunFrames(frames);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        seconds += std::chrono::duration<double>(end - start).count();
    }
    // Read before the counters are written: adding a counter allocates too.
    const std::uint64_t news = AllocationCounter::Count() - newsBefore;
    const std::uint64_t heap = heapCounter ? heapCounter() - heapBefore : 0;
    const double framesRun = static_cast<double>(frames) * static_cast<double>(state.iterations());
    state.counters["simulated_fps"] = framesRun / seconds;
    state.counters["news_per_frame"] = static_cast<double>(news) / framesRun;
    if (heapCounter)
        state.counters["heap_allocs_per_frame"] = static_cast<double>(heap) / framesRun;
}

// The first minute of a fresh game, the scene already loaded. Its first
// frame, where every component of the map starts (and makes its lists), is
// loading's: it is counted apart as start_news.
void BM_MapFirstMinute(benchmark::State& state, Store store) {
    HeadlessMap map(store);
    const std::uint64_t newsBefore = AllocationCounter::Count();
    map.session.RunFrames(1);
    const std::uint64_t startNews = AllocationCounter::Count() - newsBefore;
    MeasureFrames(state, map.session, kFramesPerMinute);
    state.counters["start_news"] = static_cast<double>(startNews);
}
BENCHMARK_CAPTURE(BM_MapFirstMinute, file_store, Store::File)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MapFirstMinute, memory_store, Store::Memory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The minute after an hour of the rival playing alone.
void BM_MapMinuteAfterAnHour(benchmark::State& state, Store store) {
    HeadlessMap map(store);
    map.session.RunFrames(kFramesPerHour);
    MeasureFrames(state, map.session, kFramesPerMinute);
}
BENCHMARK_CAPTURE(BM_MapMinuteAfterAnHour, file_store, Store::File)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MapMinuteAfterAnHour, memory_store, Store::Memory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
