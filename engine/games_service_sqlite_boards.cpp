/*
 * Keeps the best score of each board in an SQLite file, with a copy in memory that is filled when
 * the file opens. Opening goes in a fixed order: folder, connection, layout checks and table
 * creation, the prepared upsert, then the stored rows. A failure at any step abandons the file,
 * and the factory at the end hands out boards held in memory instead. Reports go to memory first
 * and then to the file, so a failed write still counts for the session.
 */
#include "engine/games_service_sqlite_boards.h"

#include "platform/log.h"

#include <sqlite3.h>

#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace {

// The table and its version commit together, so a fresh file never keeps one without the other.
// IMMEDIATE takes the write lock at the start. The version set here must not exceed
// kSchemaVersion, or Prepare would refuse the file on the next open.
constexpr const char* kCreate =
    "BEGIN IMMEDIATE;"
    " CREATE TABLE boards (board TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL) WITHOUT ROWID;"
    " PRAGMA user_version = 1;"
    " COMMIT;";
// With 50 stored, a report of 30 leaves 50 and one of 80 replaces it; a board not yet stored is
// inserted.
constexpr const char* kUpsert =
    "INSERT INTO boards (board, best) VALUES (?1, ?2)"
    " ON CONFLICT (board) DO UPDATE SET best = max(best, excluded.best)";
constexpr const char* kSelectAll = "SELECT board, best FROM boards";
constexpr const char* kInMemory = "; the leaderboards are kept in memory for this session.";

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// The message promises boards in memory, so a caller must follow it by failing, which makes Open
// return null.
void Refuse(const std::filesystem::path& file, std::string_view reason) {
    Log::Error("Cannot use the games service file ", Quoted(file), " (", reason, ")", kInMemory);
}

// The connection's message describes its latest call, so read it before making another. Without a
// handle only the code can be explained.
std::string Reason(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

// The first column of the one row `sql` gives, as text.
std::optional<std::string> QueryOne(sqlite3* db, const char* sql, std::string& reason) {
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(query);
    std::optional<std::string> result;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        // A NULL value becomes empty text, since nullopt stands for failure. The text is copied
        // because finalizing the statement frees SQLite's own.
        result = text ? text : "";
    } else {
        // A query that gives no row also ends here and counts as a failure.
        reason = Reason(db, code);
    }
    sqlite3_finalize(query);
    return result;
}

// Runs the statements in `sql` in turn and stops at the first that fails, which can leave a
// transaction open.
bool Exec(sqlite3* db, const char* sql, std::string& reason) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    reason = Reason(db, code);
    return false;
}

// Checks the file is ours and of a layout this build writes, then creates the
// table in a fresh file. Nothing is written before the checks pass.
bool Prepare(sqlite3* db, const std::filesystem::path& file) {
    std::string reason;
    // SQLite opens files lazily, so this first read is also where a file that is no database shows
    // itself.
    const auto versionText = QueryOne(db, "PRAGMA user_version", reason);
    if (!versionText) {
        Refuse(file, reason);
        return false;
    }
    int version = 0;
    std::from_chars(versionText->data(), versionText->data() + versionText->size(), version);
    if (version > SqliteGamesServiceBoards::kSchemaVersion) {
        Refuse(file, "written by a newer build; left untouched");
        return false;
    }
    // A new database has version 0, but so does one whose program never set it; only a file
    // without any schema objects is taken as fresh.
    if (version == 0) {
        const auto objects = QueryOne(db, "SELECT count(*) FROM sqlite_schema", reason);
        if (!objects || *objects != "0") {
            Refuse(file, objects ? "a database of another program" : reason);
            return false;
        }
    }
    // Not WAL is only slower, never unsafe: go on in whatever mode the file allows.
    if (!QueryOne(db, "PRAGMA journal_mode = WAL", reason) ||
        !Exec(db, "PRAGMA synchronous = NORMAL", reason)) {
        // Asking for WAL returns a row with the mode in force even when the switch is declined, so
        // only a real error leads here.
        Refuse(file, reason);
        return false;
    }
    if (version == 0 && !Exec(db, kCreate, reason)) {
        // The failure may have come after BEGIN, so the transaction is undone. ROLLBACK gets its
        // own string to keep the first reason for the log.
        std::string ignored;
        Exec(db, "ROLLBACK", ignored);
        Refuse(file, reason);
        return false;
    }
    return true;
}

bool LoadRows(sqlite3* db, const std::filesystem::path& file, GamesServiceBoards& rows) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    // A successful prepare gives SQLITE_OK and enters the loop; a failed one skips it and is
    // reported below.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) break;
        const auto* board = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form just returned.
        const int bytes = sqlite3_column_bytes(select, 0);
        // Column types in SQLite are not strict, so a row whose score is not an integer is skipped
        // rather than converted.
        if (board && sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
            rows.Report(std::string_view(board, static_cast<std::size_t>(bytes)),
                        sqlite3_column_int64(select, 1));
        }
    }
    // Only SQLITE_DONE means every row was read. The reason is fetched before the statement is
    // finalized.
    if (code != SQLITE_DONE) Refuse(file, Reason(db, code));
    sqlite3_finalize(select);
    return code == SQLITE_DONE;
}

bool CreateFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent and needs no folder.
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code decides, because create_directories also returns false when the folder
    // already exists.
    if (!error) return true;
    Refuse(file, "cannot create its folder: " + error.message());
    return false;
}

}  // namespace

// This form of close waits for statements still open, so the connection and the upsert may be
// released in either order.
void SqliteGamesServiceBoards::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteGamesServiceBoards::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteGamesServiceBoards::SqliteGamesServiceBoards(std::filesystem::path file, Database db,
                                                   Statement upsert)
    : file_(std::move(file)), db_(std::move(db)), upsert_(std::move(upsert)) {}

SqliteGamesServiceBoards::~SqliteGamesServiceBoards() = default;

std::unique_ptr<SqliteGamesServiceBoards> SqliteGamesServiceBoards::Open(
    const std::filesystem::path& file) {
    if (file.empty() || !CreateFolder(file)) return nullptr;
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // a handle comes back even when opening fails, and must be closed
    if (opened != SQLITE_OK) {
        Refuse(file, Reason(db.get(), opened));
        return nullptr;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Set before Prepare, so that its reads and writes wait for another connection's lock instead
    // of failing at once.
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // SQLite falls back to reading only when a file cannot be written, and the open still
    // succeeds.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        Refuse(file, "the file is read-only");
        return nullptr;
    }
    if (!Prepare(db.get(), file)) return nullptr;
    sqlite3_stmt* upsert = nullptr;
    // Needs the table, so it follows Prepare. The result code is not kept because a failure leaves
    // the statement null.
    sqlite3_prepare_v3(db.get(), kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    Statement statement(upsert);
    if (!statement) {
        Refuse(file, sqlite3_errmsg(db.get()));
        return nullptr;
    }
    std::unique_ptr<SqliteGamesServiceBoards> boards(
        new SqliteGamesServiceBoards(file, std::move(db), std::move(statement)));
    // If reading stops halfway, the object is dropped along with the rows it had loaded.
    if (!LoadRows(boards->db_.get(), file, boards->rows_)) return nullptr;
    return boards;
}

// False means only that the file was not updated; the score is in memory either way.
bool SqliteGamesServiceBoards::Report(std::string_view board, std::int64_t score) {
    rows_.Report(board, score);
    // A default string_view has null data, which would bind as SQL NULL and break the NOT NULL
    // key, so an empty name binds a literal.
    sqlite3_stmt* upsert = upsert_.get();
    // SQLITE_STATIC: the text outlives the step below.
    sqlite3_bind_text(upsert, 1, board.empty() ? "" : board.data(), static_cast<int>(board.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 2, score);
    const int code = sqlite3_step(upsert);
    // Done after failures too, since a statement cannot be bound again until it is reset. Clearing
    // drops the pointer into the caller's text.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (code == SQLITE_DONE) return true;
    Log::Error("Cannot save the score for the board \"", board, "\" to the games service file ",
               Quoted(file_), " (", sqlite3_errmsg(db_.get()),
               "); it counts only for this session.");
    return false;
}

// Never returns null: an empty path or any failure in Open gives boards that last only as long as
// the object.
std::unique_ptr<GamesServiceBoards> OpenGamesServiceBoards(const std::filesystem::path& file) {
    if (auto boards = SqliteGamesServiceBoards::Open(file)) return boards;
    return std::make_unique<MemoryGamesServiceBoards>();
}
