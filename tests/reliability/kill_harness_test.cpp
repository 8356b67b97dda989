// Kills the headless game with SIGKILL at random moments of scripted play and
// checks, after each kill, that the store is intact and holds every write the
// store's own write log saw committed (OVELA_STORE_WRITE_LOG).
#include "tests/reliability/child_process.h"
#include "tests/support/raw_sqlite.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A stored value as the log and a query both spell it: "int 5", "text Funds".
using Value = std::string;

std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// What the store must hold, from the log: committed values, and for the one
// write in flight at the kill, either outcome.
struct Expectation {
    std::map<std::string, Value> committed;
    std::map<std::string, std::set<std::optional<Value>>> eitherOf;  // key -> allowed
    bool deleteAllInFlight = false;
    long long committedWrites = 0;
};

Expectation ReadLog(const fs::path& log) {
    Expectation expected;
    std::ifstream in(log);
    std::string line;
    std::optional<std::pair<std::string, std::optional<Value>>> pending;  // nullopt key: delete all
    bool pendingDeleteAll = false;
    while (std::getline(in, line)) {
        if (line == "done") {
            if (pendingDeleteAll) {
                expected.committed.clear();
                expected.eitherOf.clear();
            } else if (pending) {
                expected.committed[pending->first] = *pending->second;
                expected.eitherOf.erase(pending->first);
            }
            ++expected.committedWrites;
            pending.reset();
            pendingDeleteAll = false;
            continue;
        }
        // A begin with no done: that write failed or its run was killed.
        if (pending) {
            auto& allowed = expected.eitherOf[pending->first];
            const auto it = expected.committed.find(pending->first);
            allowed.insert(it == expected.committed.end() ? std::nullopt
                                                          : std::optional<Value>(it->second));
            allowed.insert(pending->second);
        }
        if (pendingDeleteAll) expected.deleteAllInFlight = true;
        pending.reset();
        pendingDeleteAll = false;
        if (line == "begin-delete-all") {
            pendingDeleteAll = true;
            continue;
        }
        std::istringstream fields(line);
        std::string begin, key, kind, value;
        std::getline(fields, begin, '\t');
        std::getline(fields, key, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, value);
        pending.emplace(Unescaped(key), kind + " " + Unescaped(value));
    }
    if (pending) {
        auto& allowed = expected.eitherOf[pending->first];
        const auto it = expected.committed.find(pending->first);
        allowed.insert(it == expected.committed.end() ? std::nullopt
                                                      : std::optional<Value>(it->second));
        allowed.insert(pending->second);
    }
    if (pendingDeleteAll) expected.deleteAllInFlight = true;
    return expected;
}

std::map<std::string, Value> ReadStore(const fs::path& file) {
    // A copy, so reading cannot change what the next run finds.
    ScratchFolder copy("ovela-kill-read");
    for (const char* suffix : {"", "-wal"}) {
        if (fs::exists(file.string() + suffix))
            fs::copy_file(file.string() + suffix, copy.path().string() + "/p.sqlite" + suffix);
    }
    RawSqlite raw(copy.path() / "p.sqlite");
    EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
    std::map<std::string, Value> rows;
    const int count = std::stoi(raw.Query("SELECT count(*) FROM prefs"));
    for (int row = 0; row < count; ++row) {
        const std::string at = " FROM prefs ORDER BY key LIMIT 1 OFFSET " + std::to_string(row);
        const std::string key = raw.Query("SELECT key" + at);
        const std::string kind =
            raw.Query("SELECT typeof(value)" + at) == "integer" ? "int" : "text";
        rows[key] = kind + " " + raw.Query("SELECT value" + at);
    }
    return rows;
}

TEST(KillHarness, EveryCommittedWriteSurvivesAKill) {
    const int kills = RoundsFromEnvironment("OVELA_KILLS", 12);
    ScratchFolder folder("ovela-kill");
    const fs::path save = folder.path() / "save";
    const fs::path log = folder.path() / "writes.log";
    std::mt19937 random(12);
    long long lostKeys = 0;
    for (int round = 0; round < kills; ++round) {
        // A later day each round, so the reopened game has timers to act on.
        char clock[32];
        std::snprintf(clock, sizeof clock, "2026-03-%02dT12:00:00Z", 1 + round % 28);
        ChildProcess game(OVELA_SIM_EXE,
                          {{"--scene", "ManagmentPanel", "--data-dir", save.string(), "--minutes",
                            "1000000", "--dt", "30", "--clock", clock, "--script",
                            // Hiring can be offered only on the first day; the timers write on.
                            round == 0 ? "select 0; click 0; select 1; click 0" : ""},
                           {"OVELA_STORE_WRITE_LOG=" + log.string()},
                           folder.path() / "out.txt"});
        ASSERT_GT(game.pid(), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + random() % 260));
        game.Signal(SIGKILL);
        ASSERT_EQ(game.WaitForExitCode(), -SIGKILL) << "round " << round;

        const Expectation expected = ReadLog(log);
        if (expected.deleteAllInFlight) continue;  // either outcome of the whole store is right
        const auto stored = ReadStore(save / "progress.sqlite");
        for (const auto& [key, value] : expected.committed) {
            const auto it = stored.find(key);
            if (expected.eitherOf.contains(key)) continue;
            if (it == stored.end() || it->second != value) {
                ++lostKeys;
                ADD_FAILURE() << "round " << round << ": \"" << key << "\" committed as " << value
                              << ", stored as " << (it == stored.end() ? "nothing" : it->second);
            }
        }
        for (const auto& [key, allowed] : expected.eitherOf) {
            const auto it = stored.find(key);
            const std::optional<Value> found =
                it == stored.end() ? std::nullopt : std::optional<Value>(it->second);
            if (!allowed.contains(found)) {
                ++lostKeys;
                ADD_FAILURE() << "round " << round << ": \"" << key << "\" in flight";
            }
        }
    }
    const Expectation total = ReadLog(log);
    std::printf("kill harness: %d kills, %lld committed writes checked, %lld lost keys\n", kills,
                total.committedWrites, lostKeys);
    EXPECT_EQ(lostKeys, 0);
}

}  // namespace
