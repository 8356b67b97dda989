// Costs of the file store: one committed write (the game writes on every change
// of a balance or a timer, on the frame's thread) and one read from its memory copy.
#include "bench/allocation_counter.h"

#include "engine/store/sqlite_prefs.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

double Percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

// Each iteration is one upsert committed to the WAL, timed on its own so the
// tail (WAL checkpoints every ~1000 pages) shows up in p99.
void BM_SqliteSetInt(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    auto prefs = OpenPrefsFile(folder.path() / "progress.sqlite");
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::int32_t balance = 0;
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        prefs->SetInt("Ovela", ++balance);
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    state.counters["allocs_per_write"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

// A read among a store of realistic size: ~200 keys, as a game with every region
// touched holds.
void BM_SqliteGetInt(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    auto prefs = OpenPrefsFile(folder.path() / "progress.sqlite");
    for (int i = 0; i < 200; ++i) prefs->SetInt("Whales" + std::to_string(i), i);
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt("Whales42", -5));
    state.counters["allocs_per_read"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace

BENCHMARK_MAIN();
