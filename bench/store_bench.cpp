// Costs of the file store beside bare SQLite doing the same work in the same
// run: one committed write (the game writes on every change of a balance or a
// timer, on the frame's thread), a read from the store's memory copy, and a
// read that has to go to the file (the store opened afresh, as at launch).
// The figure that matters is each pair's ratio; the absolutes move with the
// machine's load.
#include "bench/allocation_counter.h"

#include "engine/store/sqlite_prefs.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The store's table, written out here rather than shared, so the baseline
// stays what bare SQLite would be given if our layer changed its own.
constexpr const char* kRawSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";
constexpr const char* kRawUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kRawSelect = "SELECT value FROM prefs WHERE key = ?1";

// Keys as a game with every region touched holds them.
constexpr int kStoredKeys = 200;
constexpr std::string_view kReadKey = "Whales42";

double Percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "store_bench: %s failed\n", what);
    std::abort();
}

// A bare connection with the store's pragmas and busy timeout.
sqlite3* OpenRaw(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    Require(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) == SQLITE_OK,
            "sqlite3_open_v2");
    sqlite3_busy_timeout(db, kSqliteBusyTimeoutMs);
    Require(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                         nullptr, nullptr) == SQLITE_OK,
            "pragmas");
    return db;
}

sqlite3* CreateRaw(const std::filesystem::path& file) {
    sqlite3* db = OpenRaw(file);
    Require(sqlite3_exec(db, kRawSchema, nullptr, nullptr, nullptr) == SQLITE_OK, "create table");
    return db;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql, unsigned flags) {
    sqlite3_stmt* statement = nullptr;
    Require(sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr) == SQLITE_OK, sql);
    return statement;
}

void RawUpsert(sqlite3_stmt* upsert, std::string_view key, int value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    Require(sqlite3_step(upsert) == SQLITE_DONE, "upsert");
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
}

int RawSelect(sqlite3_stmt* select, std::string_view key) {
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -5;
    sqlite3_reset(select);
    return value;
}

// Times each iteration on its own so the tail (WAL checkpoints every ~1000
// pages) shows up in p99, and reports operator new calls per iteration.
template <class Write>
void TimedWrites(benchmark::State& state, Write write) {
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::int32_t balance = 0;
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        write(++balance);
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

// One upsert through our store: the file's commit plus the memory copy.
void BM_StoreSetInt(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    auto prefs = OpenPrefsFile(folder.path() / "progress.sqlite");
    TimedWrites(state, [&](std::int32_t balance) { prefs->SetInt("Ovela", balance); });
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

// The same upsert on a bare connection: same pragmas, same table, a prepared
// statement kept across writes.
void BM_RawSqliteUpsert(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    sqlite3* db = CreateRaw(folder.path() / "raw.sqlite");
    sqlite3_stmt* upsert = Prepare(db, kRawUpsert, SQLITE_PREPARE_PERSISTENT);
    TimedWrites(state, [&](std::int32_t balance) { RawUpsert(upsert, "Ovela", balance); });
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_RawSqliteUpsert)->Unit(benchmark::kMicrosecond);

// A file holding kStoredKeys keys, written and closed so the next connection
// starts with an empty page cache and no WAL left over.
std::filesystem::path FilledStoreFile(const ScratchFolder& folder) {
    const std::filesystem::path file = folder.path() / "progress.sqlite";
    auto prefs = OpenPrefsFile(file);
    for (int i = 0; i < kStoredKeys; ++i) prefs->SetInt("Whales" + std::to_string(i), i);
    return file;
}

// A read of our store once open: served from its memory copy.
void BM_StoreGetInt(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    auto prefs = OpenPrefsFile(FilledStoreFile(folder));
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt(kReadKey, -5));
    state.counters["allocs_per_read"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StoreGetInt);

// The same key read by bare SQLite on an open connection with a prepared
// statement: its pages already in the connection's cache.
void BM_RawSqliteSelect(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    const std::filesystem::path file = FilledStoreFile(folder);
    sqlite3* db = OpenRaw(file);
    sqlite3_stmt* select = Prepare(db, kRawSelect, SQLITE_PREPARE_PERSISTENT);
    Require(RawSelect(select, kReadKey) == 42, "select");
    for (auto _ : state) benchmark::DoNotOptimize(RawSelect(select, kReadKey));
    sqlite3_finalize(select);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_RawSqliteSelect);

// A read that goes to the file: our store opened on an existing file (checks,
// pragmas and every row copied into memory, as at launch), one key read, and
// the store closed. The operating system's file cache stays warm, so this is
// SQLite's cost, not the disk's.
void BM_StoreOpenAndGetInt(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    const std::filesystem::path file = FilledStoreFile(folder);
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        auto prefs = OpenPrefsFile(file);
        benchmark::DoNotOptimize(prefs->GetInt(kReadKey, -5));
    }
    state.counters["allocs_per_read"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StoreOpenAndGetInt)->Unit(benchmark::kMicrosecond);

// Bare SQLite's cold read of the same key: a fresh connection with the same
// pragmas, one query, closed.
void BM_RawSqliteOpenAndSelect(benchmark::State& state) {
    ScratchFolder folder{"ovela-bench"};
    const std::filesystem::path file = FilledStoreFile(folder);
    for (auto _ : state) {
        sqlite3* db = OpenRaw(file);
        sqlite3_stmt* select = Prepare(db, kRawSelect, 0);
        benchmark::DoNotOptimize(RawSelect(select, kReadKey));
        sqlite3_finalize(select);
        sqlite3_close_v2(db);
    }
}
BENCHMARK(BM_RawSqliteOpenAndSelect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
