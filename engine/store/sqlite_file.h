#pragma once

#include <filesystem>
#include <memory>
#include <optional>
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

struct GameDatabaseKind {
    std::string_view what;  // names the file in messages: "store file"
    std::string_view
        fallback;       // what happens instead: "progress is kept in memory for this session"
    int schemaVersion;  // kept in PRAGMA user_version
    const char* createTables;  // the fresh file's tables, without BEGIN/COMMIT
    // One count: the rows that the tables' NOT NULL and CHECK rules forbid.
    // SQLite never writes such a row, so any there come from damage.
    const char* countForbiddenRows;
};

// How long a write waits for another connection's lock: short, because the
// caller is the frame loop.
inline constexpr int kSqliteBusyTimeoutMs = 200;

// The open file, ready for use; nothing (the reason logged as an error that
// names the file) when it cannot be used. Until KeepGameDatabase, closing the
// connection leaves the file and its WAL as they are.
SqliteDatabase OpenGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind);
// The caller has read the file and takes it: closing checkpoints the WAL again.
void KeepGameDatabase(sqlite3* db);
// Logs why `file` is not used and what the game does instead.
void RefuseGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind,
                        std::string_view reason);

// A persistent prepared statement, or nothing.
SqliteStatement PrepareSqlite(sqlite3* db, const char* sql);
// What went wrong, in SQLite's words ("file is not a database", "database is locked").
std::string SqliteReason(sqlite3* db, int code);
// Why a write failed, in the player's words where SQLite's mislead: a full
// disk can come back as "disk I/O error", a file-size limit as well. Ask
// before the statement is reset: resetting forgets the system's error.
std::string SqliteWriteFailure(sqlite3* db);
// A text column of the current row, without copying (valid until the next step).
std::string_view SqliteColumnText(sqlite3_stmt* row, int column);
// The first column of the one row a query such as a PRAGMA gives, as text;
// nothing, with SQLite's reason, when it gives no row.
std::optional<std::string> SqliteQueryText(sqlite3* db, const char* sql, std::string& reason);
// The file name in quotes, for messages.
std::string QuotedPath(const std::filesystem::path& file);
