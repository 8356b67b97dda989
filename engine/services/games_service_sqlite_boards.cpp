/*
 * Keeps the leaderboards in a SQLite file with a copy in memory. Opening checks the file, prepares
 * the upsert and reads the rows into memory; from then on a report goes to memory first and then
 * to the file, while reads need no query. When a step of opening fails, OpenGamesServiceBoards
 * falls back to boards held in memory alone.
 */
#include "engine/services/games_service_sqlite_boards.h"

#include "engine/store/last_good_copy.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE boards (board TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL) WITHOUT ROWID";
// With a best of 300 stored, a report of 250 leaves max(300, 250) = 300 and still ends in
// SQLITE_DONE, so a lower score counts as saved.
constexpr const char* kUpsert =
    "INSERT INTO boards (board, best) VALUES (?1, ?2)"
    " ON CONFLICT (board) DO UPDATE SET best = max(best, excluded.best)";
constexpr const char* kSelectAll = "SELECT board, best FROM boards";

// The table is not STRICT, so its INTEGER column could still hold text or a fraction; this counts
// such rows.
constexpr const char* kCountForbidden =
    "SELECT count(*) FROM boards WHERE board IS NULL OR typeof(best) != 'integer'";

constexpr GameDatabaseKind kBoardsFile{
    "games service file", "the leaderboards are kept in memory for this session",
    SqliteGamesServiceBoards::kSchemaVersion, kCreateTable, kCountForbidden};

bool LoadRows(sqlite3* db, const std::filesystem::path& file, GamesServiceBoards& rows) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    // A failed prepare skips the loop, so it shares the check below with a failed step. The reason
    // is read before the finalize, which accepts a null statement.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) break;
        if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
            rows.Report(SqliteColumnText(select, 0), sqlite3_column_int64(select, 1));
        }
    }
    if (code != SQLITE_DONE) RefuseGameDatabase(file, kBoardsFile, SqliteReason(db, code));
    sqlite3_finalize(select);
    return code == SQLITE_DONE;
}

}  // namespace

SqliteGamesServiceBoards::SqliteGamesServiceBoards(std::filesystem::path file, Database db,
                                                   Statement upsert)
    : file_(std::move(file)),
      db_(std::move(db)),
      upsert_(std::move(upsert)),
      failures_("the games service file " + QuotedPath(file_)) {}

SqliteGamesServiceBoards::~SqliteGamesServiceBoards() = default;

std::unique_ptr<SqliteGamesServiceBoards> SqliteGamesServiceBoards::Open(
    const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    Database db = OpenGameDatabase(file, kBoardsFile);
    if (!db) return nullptr;
    Statement upsert = PrepareSqlite(db.get(), kUpsert);
    if (!upsert) {
        RefuseGameDatabase(file, kBoardsFile, sqlite3_errmsg(db.get()));
        return nullptr;
    }
    std::unique_ptr<SqliteGamesServiceBoards> boards(
        new SqliteGamesServiceBoards(file, std::move(db), std::move(upsert)));
    // Loading fills rows_ directly; going through Report would write each row back to the file.
    if (!LoadRows(boards->db_.get(), file, boards->rows_)) return nullptr;
    KeepGameDatabase(boards->db_.get(), kBoardsFile);
    return boards;
}

void SqliteGamesServiceBoards::Settle() { WriteLastGoodCopy(db_.get(), kBoardsFile); }

bool SqliteGamesServiceBoards::Report(std::string_view board, std::int64_t score) {
    rows_.Report(board, score);
    // An empty view may carry a null pointer, which SQLite would bind as NULL and the NOT NULL
    // column would refuse; hence the "" below.
    sqlite3_stmt* upsert = upsert_.get();
    // SQLITE_STATIC: the text outlives the step below.
    sqlite3_bind_text(upsert, 1, board.empty() ? "" : board.data(), static_cast<int>(board.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 2, score);
    const int code = sqlite3_step(upsert);
    // Before the reset, which forgets the system's error.
    const std::string failure = code == SQLITE_DONE ? "" : SqliteWriteFailure(db_.get());
    // The next report reuses this statement, which must be reset before it can be bound again.
    // Clearing drops its pointer into the caller's text.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (code == SQLITE_DONE) return true;
    failures_.Failed("the score for the board \"" + std::string(board) + "\"", failure,
                     "it counts only for this session");
    return false;
}

std::unique_ptr<GamesServiceBoards> OpenGamesServiceBoards(const std::filesystem::path& file) {
    if (auto boards = SqliteGamesServiceBoards::Open(file)) return boards;
    return std::make_unique<MemoryGamesServiceBoards>();
}
