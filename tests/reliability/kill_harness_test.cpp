// Kills the headless game with SIGKILL at random moments of scripted play and
// checks, after each kill, that the store is intact and holds every write the
// store's own write log saw committed (OVELA_STORE_WRITE_LOG), and each
// transaction whole or not at all.
#include "tests/reliability/child_process.h"
#include "tests/reliability/stored_rows.h"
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
#include <utility>
#include <vector>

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

// "begin <key> <kind> <value>" as the key and the value the store would hold.
std::pair<std::string, Value> ParseBegin(const std::string& line) {
    std::istringstream fields(line);
    std::string begin, key, kind, value;
    std::getline(fields, begin, '\t');
    std::getline(fields, key, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, value);
    return {Unescaped(key), kind + " " + Unescaped(value)};
}

// What the store must hold, from the log: committed values; for a write in
// flight at a kill, either outcome; for a transaction in flight, all of its
// writes or none.
struct Expectation {
    struct Change {
        std::optional<Value> before, after;
    };
    std::map<std::string, Value> committed;
    std::map<std::string, std::set<std::optional<Value>>> eitherOf;  // key -> allowed
    std::vector<std::map<std::string, Change>> allOrNone;
    bool deleteAllInFlight = false;
    long long committedWrites = 0;

    std::optional<Value> Committed(const std::string& key) const {
        const auto it = committed.find(key);
        return it == committed.end() ? std::nullopt : std::optional<Value>(it->second);
    }
    bool Uncertain(const std::string& key) const {
        if (eitherOf.contains(key)) return true;
        for (const auto& group : allOrNone)
            if (group.contains(key)) return true;
        return false;
    }
    // A later committed write of a key settles what an uncertain one left.
    void Settle(const std::string& key, const Value& value) {
        committed[key] = value;
        eitherOf.erase(key);
        for (auto& group : allOrNone) group.erase(key);
    }
};

Expectation ReadLog(const fs::path& log) {
    Expectation expected;
    std::ifstream in(log);
    std::string line;
    std::optional<std::pair<std::string, Value>> pending;  // a write outside a transaction
    bool pendingDeleteAll = false;
    std::optional<std::map<std::string, Value>> transaction;  // the last value of each key
    // A begin with no done: that write failed or its run was killed.
    const auto endPending = [&] {
        if (pending) {
            auto& allowed = expected.eitherOf[pending->first];
            allowed.insert(expected.Committed(pending->first));
            allowed.insert(pending->second);
        }
        if (pendingDeleteAll) expected.deleteAllInFlight = true;
        pending.reset();
        pendingDeleteAll = false;
    };
    // A transaction with neither done nor rolled-back: its run was killed.
    const auto endTransaction = [&] {
        if (!transaction) return;
        std::map<std::string, Expectation::Change> group;
        for (const auto& [key, value] : *transaction) group[key] = {expected.Committed(key), value};
        expected.allOrNone.push_back(std::move(group));
        transaction.reset();
    };
    while (std::getline(in, line)) {
        if (transaction) {
            if (line == "done") {
                for (const auto& [key, value] : *transaction) expected.Settle(key, value);
                expected.committedWrites += static_cast<long long>(transaction->size());
                transaction.reset();
            } else if (line == "rolled-back") {
                transaction.reset();
            } else if (line == "begin-delete-all") {
                expected.deleteAllInFlight = true;
            } else if (line.starts_with("begin\t")) {
                auto [key, value] = ParseBegin(line);
                (*transaction)[key] = value;
            } else {
                endTransaction();  // "open": the next run's record starts
            }
            continue;
        }
        if (line == "done") {
            if (pendingDeleteAll) {
                const long long writes = expected.committedWrites;
                expected = Expectation{};
                expected.committedWrites = writes;
            } else if (pending) {
                expected.Settle(pending->first, pending->second);
            }
            ++expected.committedWrites;
            pending.reset();
            pendingDeleteAll = false;
            continue;
        }
        endPending();
        if (line == "transaction") {
            transaction.emplace();
        } else if (line == "begin-delete-all") {
            pendingDeleteAll = true;
        } else if (line.starts_with("begin\t")) {
            pending = ParseBegin(line);
        }
    }
    endPending();
    endTransaction();
    return expected;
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
        const auto stored = ReadStoredRows(save / "progress.sqlite");
        const auto found = [&](const std::string& key) {
            const auto it = stored.find(key);
            return it == stored.end() ? std::nullopt : std::optional<Value>(it->second);
        };
        for (const auto& [key, value] : expected.committed) {
            if (expected.Uncertain(key) || found(key) == value) continue;
            ++lostKeys;
            ADD_FAILURE() << "round " << round << ": \"" << key << "\" committed as " << value
                          << ", stored as " << found(key).value_or("nothing");
        }
        for (const auto& [key, allowed] : expected.eitherOf) {
            if (allowed.contains(found(key))) continue;
            ++lostKeys;
            ADD_FAILURE() << "round " << round << ": \"" << key << "\" in flight";
        }
        for (const auto& group : expected.allOrNone) {
            bool allBefore = true, allAfter = true;
            for (const auto& [key, change] : group) {
                allBefore &= found(key) == change.before;
                allAfter &= found(key) == change.after;
            }
            if (allBefore || allAfter) continue;
            ++lostKeys;
            ADD_FAILURE() << "round " << round << ": a transaction of " << group.size()
                          << " keys is stored in part";
        }
    }
    const Expectation total = ReadLog(log);
    std::printf("kill harness: %d kills, %lld committed writes checked, %lld lost keys\n", kills,
                total.committedWrites, lostKeys);
    EXPECT_EQ(lostKeys, 0);
}

}  // namespace
