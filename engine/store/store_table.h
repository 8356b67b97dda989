#pragma once

#include "engine/store/sqlite_file.h"
#include "platform/prefs.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// The progress store's one table in its SQLite file, "prefs": a row a key,
// its value as INTEGER or TEXT (how a key remembers its kind) and the row's
// check value (row_check.h). What SqlitePrefs writes and reads it with.
namespace StoreTable {

// The layout this build writes, kept in PRAGMA user_version. Version 2 gave
// every row its check value; version 1 files are upgraded.
inline constexpr int kSchemaVersion = 2;

// How the file is opened and checked (sqlite_file.h).
extern const GameDatabaseKind kFile;

// A row's upsert, its key, value and check value bound as ?1, ?2, ?3.
inline constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value, crc) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value, crc = excluded.crc";
inline constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Binds the check value of `key` holding `value` to the upsert.
void BindCheck(sqlite3_stmt* upsert, std::string_view key, std::int32_t value);
void BindCheck(sqlite3_stmt* upsert, std::string_view key, std::string_view value);
// Binds without copying, so the text must outlive the statement's next step. An
// empty view may have no data pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text);

// Copies every row of the file open on `db` into `rows`. A row the table
// forbids (no key, no value, a value of another type) is damage and refuses
// the file (logged, naming `file`); a number beyond 32 bits, which the table
// allows but this build never writes, is skipped with a warning.
bool LoadRows(sqlite3* db, const std::filesystem::path& file, Prefs& rows);

}  // namespace StoreTable
