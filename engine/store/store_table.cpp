/*
 * Defines the prefs table's SQL and copies its rows into memory. kFile hands the SQL that creates,
 * checks and upgrades the table to the code that opens the file, while BindText and BindCheck fill
 * the upsert's parameters. The check value bound here must equal what the SQL function row_check
 * gives for the same row, or a good row counts as forbidden. SQLite has no such function of its
 * own, so a connection needs it registered before this SQL runs.
 */
#include "engine/store/store_table.h"

#include "engine/store/row_check.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    // No declared type, so SQLite keeps each value as it was bound: INTEGER or
    // TEXT is how a key remembers its kind.
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text')),"
    // The row's check value (row_check.h), written with every value.
    " crc INTEGER NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

// The crc is compared with IS NOT because <> against a NULL crc yields NULL, and such a row would
// go uncounted.
constexpr const char* kCountForbidden =
    "SELECT count(*) FROM prefs"
    " WHERE key IS NULL OR value IS NULL OR typeof(value) NOT IN ('integer', 'text')"
    " OR crc IS NOT row_check(key, typeof(value), value)";

// The first layout had no check values: such a file, once its structure has
// passed the checks, is given them all in one transaction.
constexpr GameDatabaseUpgrade kUpgrades[] = {
    {1,
     "SELECT count(*) FROM prefs"
     " WHERE key IS NULL OR value IS NULL OR typeof(value) NOT IN ('integer', 'text')",
     "ALTER TABLE prefs ADD COLUMN crc INTEGER NOT NULL DEFAULT 0;"
     " UPDATE prefs SET crc = row_check(key, typeof(value), value)"},
};

}  // namespace

namespace StoreTable {

constinit const GameDatabaseKind kFile{.what = "store file",
                                       .fallback = "progress is kept in memory for this session",
                                       .schemaVersion = kSchemaVersion,
                                       .createTables = kCreateTable,
                                       .countForbiddenRows = kCountForbidden,
                                       .upgrades = kUpgrades};

// The check is taken over the value's decimal digits. The longest, -2147483648, has 11 characters,
// so 16 are enough and to_chars cannot fail. The kind goes in as well, since the number 7 and the
// text "7" have the same digits.
void BindCheck(sqlite3_stmt* statement, std::string_view key, std::int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    sqlite3_bind_int64(statement, 3, RowCheck::Of(key, "integer", text));
}

void BindCheck(sqlite3_stmt* statement, std::string_view key, std::string_view value) {
    sqlite3_bind_int64(statement, 3, RowCheck::Of(key, "text", value));
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// True only when the select ran to its end. On false, `rows` may already hold the rows read before
// the failure.
bool LoadRows(sqlite3* db, const std::filesystem::path& file, Prefs& rows) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    // A failed prepare skips the loop and is reported below; finalizing the null statement then
    // does nothing.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) break;
        const std::string_view key = SqliteColumnText(select, 0);
        // Asked before the value is read, as SQLite leaves the type undefined after a conversion.
        const int type = sqlite3_column_type(select, 1);
        if (sqlite3_column_type(select, 0) == SQLITE_NULL ||
            (type != SQLITE_INTEGER && type != SQLITE_TEXT)) {
            RefuseGameDatabase(file, kFile, "it is damaged (a row its table does not allow)");
            sqlite3_finalize(select);
            return false;
        }
        // Read at 64 bits so the range test sees the whole number: cut to 32 bits, 4294967301
        // would pass as 5.
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            rows.SetInt(key, static_cast<std::int32_t>(number));
        } else if (type == SQLITE_TEXT) {
            rows.SetString(key, SqliteColumnText(select, 1));
        } else {
            Log::Warning("The store file ", QuotedPath(file), " holds a value for \"", key,
                         "\" that is not a 32-bit integer; it is ignored.");
        }
    }
    if (code != SQLITE_DONE) RefuseGameDatabase(file, kFile, SqliteReason(db, code));
    sqlite3_finalize(select);
    return code == SQLITE_DONE;
}

}  // namespace StoreTable
