#include "engine/sqlite_prefs.h"

#include "platform/log.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    // No declared type, so SQLite keeps each value as it was bound: INTEGER or
    // TEXT is how a key remembers its kind.
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

constexpr const char* kInMemory = "; progress is kept in memory for this session.";

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

void RefuseFile(const std::filesystem::path& file, std::string_view reason) {
    Log::Error("Cannot use the store file ", Quoted(file), " (", reason, ")", kInMemory);
}

// What went wrong, in SQLite's words ("file is not a database", "database is locked").
std::string Reason(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

bool Exec(sqlite3* db, const std::string& sql, std::string& reason) {
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    reason = Reason(db, code);
    return false;
}

// The first column of the one row a query such as a PRAGMA gives, read as text.
std::optional<std::string> QueryOne(sqlite3* db, const char* sql, std::string& reason) {
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(query);
    std::optional<std::string> result;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        result = text ? text : "";
    } else {
        reason = Reason(db, code);
    }
    sqlite3_finalize(query);
    return result;
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int bytes = sqlite3_column_bytes(row, column);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

// Binds without copying, so the text must outlive the statement's next step. An
// empty view may have no data pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a bound write to its end; false if the file did not take it.
bool StepOnce(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    // Reset after a failure too, so the statement is ready for the next write.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

bool CreateFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    Log::Error("Cannot create the folder ", Quoted(folder), " for the store file ", Quoted(file),
               " (", error.message(), ")", kInMemory);
    return false;
}

// Checks that the file is a store this build can write and brings it to the
// current layout. Everything before the version check only reads, so a file
// that is damaged, locked, foreign or newer is left byte for byte as it was.
bool PrepareFile(sqlite3* db, const std::filesystem::path& file) {
    std::string reason;
    const std::optional<std::string> versionText = QueryOne(db, "PRAGMA user_version", reason);
    if (!versionText) {
        RefuseFile(file, reason);
        return false;
    }
    int version = 0;
    std::from_chars(versionText->data(), versionText->data() + versionText->size(), version);
    if (version > SqlitePrefs::kSchemaVersion) {
        Log::Error("The store file ", Quoted(file), " has schema version ", version,
                   ", newer than version ", SqlitePrefs::kSchemaVersion,
                   " that this build reads; the file is left untouched", kInMemory);
        return false;
    }
    if (version == 0) {
        // A fresh store gets its table and its version in one transaction, so a
        // version-0 file that holds anything is another program's database.
        const auto objects = QueryOne(db, "SELECT count(*) FROM sqlite_schema", reason);
        if (!objects || *objects != "0") {
            RefuseFile(file, objects ? "a database of another program" : reason);
            return false;
        }
    }

    const std::optional<std::string> journal = QueryOne(db, "PRAGMA journal_mode = WAL", reason);
    if (!journal) {
        RefuseFile(file, reason);
        return false;
    }
    if (*journal != "wal") {
        // Still durable, only slower per write: no reason to give up the progress.
        Log::Warning("The store file ", Quoted(file), " stays in journal mode ", *journal,
                     " because WAL is not available there.");
    }
    // In WAL mode NORMAL commits without waiting for the disk on each write: a
    // power cut may lose the last writes but never damages the file.
    if (!Exec(db, "PRAGMA synchronous = NORMAL", reason)) {
        RefuseFile(file, reason);
        return false;
    }
    if (version == 0) {
        const std::string create =
            std::string("BEGIN IMMEDIATE; ") + kCreateTable +
            "; PRAGMA user_version = " + std::to_string(SqlitePrefs::kSchemaVersion) + "; COMMIT;";
        if (!Exec(db, create, reason)) {
            std::string ignored;
            Exec(db, "ROLLBACK", ignored);
            RefuseFile(file, reason);
            return false;
        }
    }
    return true;
}

// Copies every row into `rows`. A row this build cannot have written (a number
// out of range, a value of another type) is skipped with a warning rather than
// refusing the whole file.
bool LoadRows(sqlite3* db, const std::filesystem::path& file, Prefs& rows) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) break;
        const std::string_view key = ColumnText(select, 0);
        const int type = sqlite3_column_type(select, 1);
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            rows.SetInt(key, static_cast<std::int32_t>(number));
        } else if (type == SQLITE_TEXT) {
            rows.SetString(key, ColumnText(select, 1));
        } else {
            Log::Warning("The store file ", Quoted(file), " holds a value for \"", key,
                         "\" that is neither a 32-bit integer nor a text; it is ignored.");
        }
    }
    if (code != SQLITE_DONE) RefuseFile(file, Reason(db, code));
    sqlite3_finalize(select);
    return code == SQLITE_DONE;
}

}  // namespace

void SqlitePrefs::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePrefs::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Database db, Statement upsert,
                         Statement deleteAll, std::unique_ptr<Prefs> rows)
    : file_(std::move(file)),
      db_(std::move(db)),
      upsert_(std::move(upsert)),
      deleteAll_(std::move(deleteAll)),
      rows_(std::move(rows)) {}

SqlitePrefs::~SqlitePrefs() = default;

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::filesystem::path& file) {
    if (file.empty()) {
        Log::Error("No folder for the store file is known (set OVELA_DATA_DIR or HOME)", kInMemory);
        return nullptr;
    }
    if (!CreateFolder(file)) return nullptr;

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // a handle comes back even when opening fails, and must be closed
    if (opened != SQLITE_OK) {
        RefuseFile(file, Reason(db.get(), opened));
        return nullptr;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        RefuseFile(file, "the file is read-only");
        return nullptr;
    }
    if (!PrepareFile(db.get(), file)) return nullptr;

    auto rows = MakeMemoryPrefs();
    if (!LoadRows(db.get(), file, *rows)) return nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_prepare_v3(db.get(), kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    sqlite3_prepare_v3(db.get(), kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll, nullptr);
    Statement upsertStatement(upsert);
    Statement deleteAllStatement(deleteAll);
    if (!upsert || !deleteAll) {
        RefuseFile(file, sqlite3_errmsg(db.get()));
        return nullptr;
    }
    return std::unique_ptr<SqlitePrefs>(
        new SqlitePrefs(file, std::move(db), std::move(upsertStatement),
                        std::move(deleteAllStatement), std::move(rows)));
}

void SqlitePrefs::LogLostWrite(std::string_view what) const {
    Log::Error("Cannot save ", what, " to the store file ", Quoted(file_), " (",
               sqlite3_errmsg(db_.get()), "); the change is kept in memory for this session.");
}

void SqlitePrefs::SetInt(std::string_view key, std::int32_t value) {
    BindText(upsert_.get(), 1, key);
    sqlite3_bind_int(upsert_.get(), 2, value);
    if (!StepOnce(upsert_.get())) LogLostWrite("\"" + std::string(key) + "\"");
    rows_->SetInt(key, value);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    BindText(upsert_.get(), 1, key);
    BindText(upsert_.get(), 2, value);
    if (!StepOnce(upsert_.get())) LogLostWrite("\"" + std::string(key) + "\"");
    rows_->SetString(key, value);
}

std::optional<std::int32_t> SqlitePrefs::FindInt(std::string_view key) const {
    return rows_->FindInt(key);
}

std::optional<std::string> SqlitePrefs::FindString(std::string_view key) const {
    return rows_->FindString(key);
}

bool SqlitePrefs::HasKey(std::string_view key) const { return rows_->HasKey(key); }

void SqlitePrefs::DeleteAll() {
    if (!StepOnce(deleteAll_.get())) LogLostWrite("the deletion of every key");
    rows_->DeleteAll();
}

std::vector<Prefs::Entry> SqlitePrefs::Entries() const { return rows_->Entries(); }

std::unique_ptr<Prefs> OpenPrefsFile(const std::filesystem::path& file) {
    if (auto store = SqlitePrefs::Open(file)) return store;
    return MakeMemoryPrefs();
}
