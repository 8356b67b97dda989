/*
 * Feeds failures to a WriteFailureLog under a hand-moved clock and counts the errors a LogCapture
 * collects. The first failure is logged at once, later ones are held back as a count, and
 * destroying the object logs what is still held, which is why each one lives in an inner block.
 * The last test fills a real in-memory database to get SQLite's own error.
 */
#include "engine/store/write_failure_log.h"

#include "engine/store/sqlite_file.h"
#include "platform/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(WriteFailureLogTest, AFailingFileIsReportedOnceAMinuteWithACount) {
    std::chrono::steady_clock::time_point now{};
    LogCapture log;
    {
        WriteFailureLog failures("the store file \"s\"", [&] { return now; });
        failures.Failed("\"Gems\"", "disk full", "kept");
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        for (int i = 0; i < 250; ++i) {
            now += 200ms;  // 50 s of failing writes, five a second
            failures.Failed("\"Ovela\"", "disk full", "kept");
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "nothing more within the minute";
        // 50 s + 11 s puts the next failure 61 s after the first report, so it is logged itself
        // and carries the 250 held back.
        now += 11s;
        failures.Failed("\"ZOV\"", "disk full", "kept");
        ASSERT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_NE(log.entries()[1].text.find("250 more writes failed"), std::string::npos);
        EXPECT_NE(log.entries()[1].text.find("\"ZOV\""), std::string::npos);
        now += 1s;
        failures.Failed("\"ZOV\"", "disk full", "kept");
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 3) << "the end of the session reports the rest";
    EXPECT_NE(log.entries()[2].text.find("1 more writes"), std::string::npos);
}

// Failures the file later took after all lost nothing: the end of the
// session does not report them as changes kept in memory only.
TEST(WriteFailureLogTest, FailuresTheFileTookLaterAreNotReportedAsLost) {
    std::chrono::steady_clock::time_point now{};
    LogCapture log;
    {
        WriteFailureLog failures("the store file \"s\"", [&] { return now; });
        for (int i = 0; i < 5; ++i) failures.Failed("\"Gems\"", "disk full", "kept");
        // Four of the five failures are still held here; without this call the closing brace would
        // report them.
        failures.Recovered();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(WriteFailureLogTest, AFullDatabaseIsReportedAsDiskFull) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const SqliteDatabase owned(db);
    // Two pages hold the schema and the table's root, so the 100000-byte blob finds no page to
    // spill into.
    sqlite3_exec(db, "CREATE TABLE t (x); PRAGMA max_page_count = 2", nullptr, nullptr, nullptr);
    const int code =
        sqlite3_exec(db, "INSERT INTO t VALUES (zeroblob(100000))", nullptr, nullptr, nullptr);
    ASSERT_EQ(code, SQLITE_FULL);
    EXPECT_EQ(SqliteWriteFailure(db), "disk full");
}

}  // namespace
