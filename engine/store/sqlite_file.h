#pragma once

#include "platform/prefs.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// The game's own SQLite files (the progress store, the leaderboards) open the
// same careful way: checks on a private copy come first (sqlite_file_check.h),
// so a file that is damaged, another program's or from a newer build is left
// byte for byte as it was, with its journal; only then WAL with
// synchronous=NORMAL (a killed game loses nothing, a power cut at most the
// last writes) and, for a fresh file, its tables and schema version in one
// transaction.

struct SqliteCloser {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

// How a file of an older schema version is checked and brought to the next one.
struct GameDatabaseUpgrade {
    int fromVersion;
    const char* countForbiddenRows;  // as below, for a file of that version
    const char* upgrade;             // statements run in one transaction with the version's bump
};

struct GameDatabaseKind {
    std::string_view what;  // names the file in messages: "store file"
    std::string_view
        fallback;       // what happens instead: "progress is kept in memory for this session"
    int schemaVersion;  // kept in PRAGMA user_version
    const char* createTables;  // the fresh file's tables, without BEGIN/COMMIT
    // One count: the rows that the tables' NOT NULL and CHECK rules forbid,
    // or whose check values do not match. SQLite never writes such a row, so
    // any there come from damage.
    const char* countForbiddenRows;
    // Older versions this build still opens, each brought up to date once.
    std::span<const GameDatabaseUpgrade> upgrades = {};
};

// How long a write waits for another connection's lock: short, because the
// caller is the frame loop.
inline constexpr int kSqliteBusyTimeoutMs = 200;

// A damaged file's last good copy put in its place (last_good_copy.h).
struct RestoredCopy {
    std::string madeAt;                   // when the copy was made, local time: "2026-03-02 14:05"
    std::filesystem::path damagedKeptAs;  // where the refused file went
};

// How OpenGameDatabase goes about a file, and what it found besides the connection.
struct GameDatabaseOpening {
    // The file passed the checks earlier in this session and has not changed
    // since: they are not run again, and nothing is restored.
    bool checkedBefore = false;
    // A refusal goes to `refusal` rather than to the log: for a caller that
    // tries again and again, and logs as often as it sees fit.
    bool quiet = false;

    // Set when a file refused for damage was replaced by its last good copy.
    std::optional<RestoredCopy> restored;
    // Set when the file passed the checks (or is absent) but there is no room
    // to open it for writing: OpenSqliteReader (sqlite_reader.h) still reads it.
    std::optional<Prefs::NoRoom> noRoom;
    std::string refusal;  // why nothing came back, when quiet
};

// The open file, ready for use; nothing (the reason logged as an error that
// names the file) when it cannot be used. A file refused for damage is
// replaced by its last good copy when there is one (last_good_copy.h). A file
// no copy of which fits for the checks is checked in place. Until
// KeepGameDatabase, closing the connection leaves the file and its WAL as
// they are; a refused open takes away the files it made.
SqliteDatabase OpenGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind,
                                GameDatabaseOpening* opening = nullptr);
// The caller has read the file and takes it: closing checkpoints the WAL
// again, and (with `copyNow`) the file as it is now becomes its last good copy.
void KeepGameDatabase(sqlite3* db, const GameDatabaseKind& kind, bool copyNow = true);
// Logs why `file` is not used and what the game does instead.
void RefuseGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind,
                        std::string_view reason);

// A persistent prepared statement, or nothing.
SqliteStatement PrepareSqlite(sqlite3* db, const char* sql);
// What went wrong, in SQLite's words ("file is not a database", "database is locked").
std::string SqliteReason(sqlite3* db, int code);
// Why a write failed, in the player's words where SQLite's mislead: a full
// disk can come back as "disk I/O error", a file-size limit as well
// (room_shortage.h). Ask before the statement is reset: resetting forgets the
// system's error.
std::string SqliteWriteFailure(sqlite3* db);
// A text column of the current row, without copying (valid until the next step).
std::string_view SqliteColumnText(sqlite3_stmt* row, int column);
// The first column of the one row a query such as a PRAGMA gives, as text;
// nothing, with SQLite's reason, when it gives no row.
std::optional<std::string> SqliteQueryText(sqlite3* db, const char* sql, std::string& reason);
// The file name in quotes, for messages.
std::string QuotedPath(const std::filesystem::path& file);
