// Kills the headless game at each write of a mission's booking and of the
// return to the map, one kill point a run, counted by the store's write log
// (OVELA_STORE_KILL_AFTER), restarts it on the map and checks that the result
// is booked exactly once: the save is the one an unkilled game leaves, or,
// for a kill before the booking committed, the one a game that never finished
// the mission leaves. Anything else is a result booked twice or in part.
#include "tests/reliability/child_process.h"
#include "tests/reliability/stored_rows.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, std::string>;

// The save starts with the tutorial done and the organisation at 750; the
// mission and the map play at fixed times a second apart, so the rival's
// timers stay quiet and the only writes of the return are the ledger's.
constexpr const char* kStart = "2026-03-01T12:00:00Z";
constexpr const char* kReturn = "2026-03-01T12:00:01Z";

struct Scenario {
    std::string mode;  // "--bot" or "--idle"
    int seed;
};

class BookingRuns {
public:
    explicit BookingRuns(const fs::path& folder) : folder_(folder) {}

    // Runs ovela-sim on `save`; killAfter > 0 stops it at that line of its
    // write log. The exit code, or -signal.
    int Run(std::vector<std::string> arguments, const fs::path& save, long long killAfter = 0) {
        arguments.insert(arguments.end(), {"--data-dir", save.string()});
        fs::remove(log());
        ChildProcess game(OVELA_SIM_EXE, {arguments,
                                          {"OVELA_STORE_WRITE_LOG=" + log().string(),
                                           "OVELA_STORE_KILL_AFTER=" + std::to_string(killAfter)},
                                          folder_ / "out.txt"});
        return game.WaitForExitCode();
    }
    // The last run's write log, a line an entry.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(log());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path Copy(const fs::path& save, const std::string& name) const {
        const fs::path copy = folder_ / name;
        fs::remove_all(copy);
        if (fs::exists(save)) fs::copy(save, copy, fs::copy_options::recursive);
        return copy;
    }

private:
    fs::path log() const { return folder_ / "writes.log"; }
    fs::path folder_;
};

std::vector<std::string> Prelude() {
    return {"--scene",   "ManagmentPanel",     "--clock",   kStart,     "--frames", "2",
            "--set-int", "GameplayTutorial=1", "--set-int", "Ovela=750"};
}
std::vector<std::string> Mission(const Scenario& scenario) {
    return {"--scene",   "Ocean 1", scenario.mode, "--seed", std::to_string(scenario.seed),
            "--minutes", "15",      "--clock",     kStart};
}
std::vector<std::string> Return() {
    return {"--scene", "ManagmentPanel", "--clock", kReturn, "--frames", "2"};
}

std::string Differences(const Rows& stored, const Rows& expected) {
    std::string out;
    for (const auto& [key, value] : expected) {
        const auto it = stored.find(key);
        if (it == stored.end() || it->second != value)
            out += " " + key + ": " + (it == stored.end() ? "nothing" : it->second) + " not " +
                   value + ";";
    }
    for (const auto& [key, value] : stored)
        if (!expected.contains(key)) out += " " + key + ": " + value + " not nothing;";
    return out;
}

TEST(BookingKillHarness, AKillAtAnyWriteOfTheBookingOrTheReturnBooksTheResultOnce) {
    // Bot wins on seeds 1 to N; from two seeds on, the soak adds a lost mission.
    const int seeds = RoundsFromEnvironment("OVELA_BOOKING_SEEDS", 1);
    std::vector<Scenario> scenarios;
    for (int seed = 1; seed <= seeds; ++seed) scenarios.push_back({"--bot", seed});
    if (seeds > 1) scenarios.push_back({"--idle", 1});

    ScratchFolder folder("ovela-booking-kill");
    BookingRuns runs(folder.path());
    long long killPoints = 0, wrongBookings = 0;
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.mode + " " + std::to_string(scenario.seed));
        const fs::path base = folder.path() / "base";
        fs::remove_all(base);
        ASSERT_EQ(runs.Run(Prelude(), base), 0);

        // The unkilled game: where the booking's lines are, and the two saves a
        // restart may leave.
        const fs::path played = runs.Copy(base, "played");
        ASSERT_EQ(runs.Run(Mission(scenario), played), 0);
        const std::vector<std::string> missionLog = runs.LogLines();
        std::size_t bookingStart = 0;
        while (bookingStart < missionLog.size() && missionLog[bookingStart] != "transaction")
            ++bookingStart;
        ASSERT_LT(bookingStart, missionLog.size()) << "the mission booked nothing";
        std::size_t bookingDone = bookingStart;
        while (bookingDone < missionLog.size() && missionLog[bookingDone] != "done") ++bookingDone;
        ASSERT_LT(bookingDone, missionLog.size());
        const fs::path returned = runs.Copy(played, "returned");
        ASSERT_EQ(runs.Run(Return(), returned), 0);
        const long long returnLines = static_cast<long long>(runs.LogLines().size());
        const Rows bookedOnce = ReadStoredRows(returned / "progress.sqlite");
        const fs::path unplayed = runs.Copy(base, "unplayed");
        ASSERT_EQ(runs.Run(Return(), unplayed), 0);
        const Rows notBooked = ReadStoredRows(unplayed / "progress.sqlite");
        ASSERT_NE(bookedOnce, notBooked);

        // Kill point: the stage killed, its log line (1-based), and whether the
        // booking may be lost whole there (not yet committed).
        struct Point {
            bool atSea;
            long long line;
        };
        std::vector<Point> points;
        for (std::size_t line = bookingStart; line <= bookingDone; ++line)
            points.push_back({true, static_cast<long long>(line) + 1});
        for (long long line = 1; line <= returnLines; ++line) points.push_back({false, line});

        for (const Point& point : points) {
            ++killPoints;
            const std::string where =
                std::string(point.atSea ? "sea" : "map") + " line " + std::to_string(point.line);
            const fs::path save = runs.Copy(point.atSea ? base : played, "killed");
            const std::vector<std::string> killedRun = point.atSea ? Mission(scenario) : Return();
            ASSERT_EQ(runs.Run(killedRun, save, point.line), -SIGKILL) << where;
            ASSERT_EQ(runs.Run(Return(), save), 0) << where << ": the restart";
            const Rows stored = ReadStoredRows(save / "progress.sqlite");
            const bool mayBeLost = point.atSea && point.line <= static_cast<long long>(bookingDone);
            if (stored == bookedOnce || (mayBeLost && stored == notBooked)) continue;
            ++wrongBookings;
            ADD_FAILURE() << "killed at " << where
                          << ", booked twice or in part:" << Differences(stored, bookedOnce);
        }
        const auto balance = [](const Rows& rows) {
            const auto it = rows.find("Ovela");
            return it == rows.end() ? std::string("nothing") : it->second;
        };
        std::printf("booking kill harness: %s seed %d: Ovela %s booked, %s not\n",
                    scenario.mode.c_str(), scenario.seed, balance(bookedOnce).c_str(),
                    balance(notBooked).c_str());
    }
    std::printf(
        "booking kill harness: %zu missions, %lld kill points, %lld double or partial "
        "bookings\n",
        scenarios.size(), killPoints, wrongBookings);
    EXPECT_EQ(wrongBookings, 0);
}

}  // namespace
