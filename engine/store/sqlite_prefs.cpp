#include "engine/store/sqlite_prefs.h"

#include "engine/store/last_good_copy.h"
#include "engine/store/room_shortage.h"
#include "engine/store/row_check.h"
#include "engine/store/sqlite_reader.h"
#include "engine/store/store_table.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace {

// "1 change", "2 changes": how many writes a log line is about.
std::string Changes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}

using namespace StoreTable;

// Runs a bound write to its end; false, with why in `failure`, if the file did not take it.
bool StepOnce(sqlite3_stmt* statement, std::string& failure) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) failure = SqliteWriteFailure(sqlite3_db_handle(statement));
    // Reset after a failure too, so the statement is ready for the next write.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

// Runs a statement without rows (BEGIN, COMMIT); false, with why, if it failed.
bool ExecWrite(sqlite3* db, const char* sql, std::string& failure) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    failure = SqliteWriteFailure(db);
    return false;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Database db, Statement upsert,
                         Statement deleteAll, std::unique_ptr<Prefs> rows)
    : file_(std::move(file)),
      db_(std::move(db)),
      upsert_(std::move(upsert)),
      deleteAll_(std::move(deleteAll)),
      rows_(std::move(rows)),
      failures_("the store file " + QuotedPath(file_)),
      writeLog_(StoreWriteLog::FromEnvironment()) {}

SqlitePrefs::~SqlitePrefs() {
    // The last chance for writes the file refused: at exit the disk may have room again.
    WritePending();
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::filesystem::path& file) {
    if (file.empty()) {
        Log::Error("No folder for the store file is known (set OVELA_DATA_DIR or HOME); ",
                   kFile.fallback, ".");
        return nullptr;
    }
    GameDatabaseOpening opening;
    opening.quiet = true;  // a file without room to write is not refused: it is read
    Database db = OpenGameDatabase(file, kFile, &opening);
    std::optional<RestoredSave> restored;
    if (opening.restored) {
        restored = RestoredSave{opening.restored->madeAt, opening.restored->damagedKeptAs.string()};
    }
    if (!db && opening.noRoom) {
        auto store = OpenWithoutRoom(file, *opening.noRoom);
        if (store) store->restored_ = std::move(restored);
        return store;
    }
    if (!db) {
        RefuseGameDatabase(file, kFile, opening.refusal);
        return nullptr;
    }
    auto rows = MakeMemoryPrefs();
    if (!LoadRows(db.get(), file, *rows)) return nullptr;
    Statement upsert = PrepareSqlite(db.get(), kUpsert);
    Statement deleteAll = PrepareSqlite(db.get(), kDeleteAll);
    if (!upsert || !deleteAll) {
        RefuseGameDatabase(file, kFile, sqlite3_errmsg(db.get()));
        return nullptr;
    }
    KeepGameDatabase(db.get(), kFile);
    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(file, std::move(db), std::move(upsert),
                                                       std::move(deleteAll), std::move(rows)));
    store->restored_ = std::move(restored);
    return store;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenWithoutRoom(const std::filesystem::path& file,
                                                          NoRoom shortage) {
    const SqliteFileStamp read = SqliteFileStamp::Of(file);
    auto rows = MakeMemoryPrefs();
    if (read.database.exists) {
        std::string reason;
        const Database reader = OpenSqliteReader(file, reason);
        const std::optional<std::string> version =
            reader ? SqliteQueryText(reader.get(), "PRAGMA user_version", reason) : std::nullopt;
        if (!version) {
            RefuseGameDatabase(file, kFile, DescribeShortage(shortage) + "; " + reason);
            return nullptr;
        }
        // Version 0 is a file made before its table was: an empty store.
        if (*version != "0" && !LoadRows(reader.get(), file, *rows)) return nullptr;
    }
    Log::Error("Cannot open the store file ", QuotedPath(file), " for writing (",
               DescribeShortage(shortage),
               "); it was read and checked, play goes on kept in memory, and all of it is "
               "written to the file once there is room.");
    std::unique_ptr<SqlitePrefs> store(
        new SqlitePrefs(file, nullptr, nullptr, nullptr, std::move(rows)));
    store->noRoom_ = shortage;
    store->readStamp_ = read;
    return store;
}

bool SqlitePrefs::OpenForWriting(std::string& failure) {
    if (SqliteFileStamp::Of(file_) != readStamp_) {
        // Something wrote it since it was read: the copy in memory may no
        // longer be the file's, and the file is not checked.
        failure = "it was changed by another program since it was read";
        return false;
    }
    GameDatabaseOpening opening;
    opening.checkedBefore = true;
    opening.quiet = true;
    Database db = OpenGameDatabase(file_, kFile, &opening);
    if (!db) {
        failure = opening.noRoom ? DescribeShortage(*opening.noRoom) : opening.refusal;
        if (opening.noRoom) noRoom_ = opening.noRoom;
        // What the try itself left (a transaction begun in the WAL, never
        // committed) is no change to the save.
        readStamp_ = SqliteFileStamp::Of(file_);
        return false;
    }
    Statement upsert = PrepareSqlite(db.get(), kUpsert);
    Statement deleteAll = PrepareSqlite(db.get(), kDeleteAll);
    if (!upsert || !deleteAll) {
        failure = sqlite3_errmsg(db.get());
        return false;
    }
    // The copy comes at the next scene change, once what waits is written:
    // the room that came back goes to the player's play first.
    KeepGameDatabase(db.get(), kFile, false);
    db_ = std::move(db);
    upsert_ = std::move(upsert);
    deleteAll_ = std::move(deleteAll);
    Log::Warning("The store file ", QuotedPath(file_), " has room again and is open for writing.");
    return true;
}

void SqlitePrefs::Settle() {
    // While writes wait the disk is full or at its limit: a copy would only
    // take the room they need, and the copy written before stays good.
    if (WritePending() && db_) WriteLastGoodCopy(db_.get(), kFile);
}

void SqlitePrefs::LogLostWrite(std::string_view what, std::string_view failure) const {
    failures_.Failed(what, failure, "kept in memory, it is written again with the next write");
}

bool SqlitePrefs::hasPending() const { return pendingDeleteAll_ || !pendingKeys_.empty(); }

void SqlitePrefs::AddPending(std::optional<std::string_view> key) {
    if (!key) {
        pendingDeleteAll_ = true;
        pendingKeys_.clear();  // deleted with the rest; what follows is added after
    } else if (!pendingKeys_.contains(*key)) {
        pendingKeys_.emplace(*key);
    }
}

bool SqlitePrefs::StepPending(std::string& failure) {
    if (pendingDeleteAll_) {
        if (writeLog_) writeLog_->BeginDeleteAll();
        if (!StepOnce(deleteAll_.get(), failure)) return false;
    }
    for (const std::string& key : pendingKeys_) {
        BindText(upsert_.get(), 1, key);
        if (const auto number = rows_->FindInt(key)) {
            if (writeLog_) writeLog_->BeginInt(key, *number);
            sqlite3_bind_int(upsert_.get(), 2, *number);
            BindCheck(upsert_.get(), key, *number);
        } else if (const auto text = rows_->FindString(key)) {
            if (writeLog_) writeLog_->BeginText(key, *text);
            sqlite3_bind_text(upsert_.get(), 2, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
            BindCheck(upsert_.get(), key, *text);
        } else {
            sqlite3_clear_bindings(upsert_.get());
            continue;  // deleted since, with every key: the pending deletion covers it
        }
        if (!StepOnce(upsert_.get(), failure)) return false;
    }
    return true;
}

bool SqlitePrefs::WritePending() {
    if (!hasPending()) return true;
    // Together, as they would have been: a booking refused as one is written as one.
    if (writeLog_) writeLog_->BeginTransaction();
    std::string failure;
    const bool written = (db_ || OpenForWriting(failure)) &&
                         ExecWrite(db_.get(), "BEGIN IMMEDIATE", failure) && StepPending(failure) &&
                         ExecWrite(db_.get(), "COMMIT", failure);
    const std::size_t count = pendingKeys_.size() + (pendingDeleteAll_ ? 1 : 0);
    if (!written) {
        if (db_ && !sqlite3_get_autocommit(db_.get())) {
            std::string ignored;
            ExecWrite(db_.get(), "ROLLBACK", ignored);
        }
        if (writeLog_) writeLog_->RolledBack();
        failures_.Failed(Changes(count) + " that wait", failure,
                         "they stay in memory and are written again with the next write");
        return false;
    }
    if (writeLog_) writeLog_->Done();
    pendingKeys_.clear();
    pendingDeleteAll_ = false;
    noRoom_.reset();
    failures_.Recovered();
    Log::Warning("The store file ", QuotedPath(file_), " takes writes again: the ", count,
                 " changes it refused before are saved.");
    return true;
}

void SqlitePrefs::Write(sqlite3_stmt* statement, std::optional<std::string_view> key) {
    std::string failure;
    if (inTransaction()) {
        ++transactionWrites_;
        if (!key) {
            transactionDeletedAll_ = true;
            transactionKeys_.clear();
        } else {
            transactionKeys_.emplace_back(*key);
        }
        if (transactionFailure_) {
            if (statement) sqlite3_clear_bindings(statement);
        } else if (!StepOnce(statement, failure)) {
            transactionFailure_ = std::move(failure);
        }
        return;
    }
    if (hasPending() || !db_) {
        // Earlier writes still wait, or the file is not open yet: this one
        // joins them, so none overtakes another.
        if (statement) sqlite3_clear_bindings(statement);
        AddPending(key);
        WritePending();
        return;
    }
    if (!StepOnce(statement, failure)) {
        AddPending(key);
        LogLostWrite(key ? "\"" + std::string(*key) + "\"" : "the deletion of every key", failure);
    } else if (writeLog_) {
        writeLog_->Done();
    }
}

void SqlitePrefs::SetInt(std::string_view key, std::int32_t value) {
    if (writeLog_) writeLog_->BeginInt(key, value);
    if (upsert_) {
        BindText(upsert_.get(), 1, key);
        sqlite3_bind_int(upsert_.get(), 2, value);
        BindCheck(upsert_.get(), key, value);
    }
    rows_->SetInt(key, value);
    Write(upsert_.get(), key);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    if (writeLog_) writeLog_->BeginText(key, value);
    if (upsert_) {
        BindText(upsert_.get(), 1, key);
        BindText(upsert_.get(), 2, value);
        BindCheck(upsert_.get(), key, value);
    }
    rows_->SetString(key, value);
    Write(upsert_.get(), key);
}

std::optional<std::int32_t> SqlitePrefs::FindInt(std::string_view key) const {
    return rows_->FindInt(key);
}

std::optional<std::string> SqlitePrefs::FindString(std::string_view key) const {
    return rows_->FindString(key);
}

bool SqlitePrefs::HasKey(std::string_view key) const { return rows_->HasKey(key); }

void SqlitePrefs::DeleteAll() {
    if (writeLog_) writeLog_->BeginDeleteAll();
    rows_->DeleteAll();
    Write(deleteAll_.get(), std::nullopt);
}

void SqlitePrefs::BeginTransaction() {
    rowsScope_.emplace(*rows_);
    transactionWrites_ = 0;
    transactionKeys_.clear();
    transactionDeletedAll_ = false;
    transactionFailure_.reset();
    if (writeLog_) writeLog_->BeginTransaction();
    // IMMEDIATE takes the write lock now, so a file another process holds
    // fails the scope before any write rather than at its commit. Writes that
    // wait go first, inside it: they are older than any of the scope's.
    if (std::string failure; (!db_ && !OpenForWriting(failure)) ||
                             !ExecWrite(db_.get(), "BEGIN IMMEDIATE", failure) ||
                             !StepPending(failure)) {
        transactionFailure_ = std::move(failure);
    }
}

bool SqlitePrefs::CommitTransaction() {
    std::string failure;
    if (!transactionFailure_ && ExecWrite(db_.get(), "COMMIT", failure)) {
        if (hasPending()) {
            Log::Warning("The store file ", QuotedPath(file_),
                         " takes writes again: the changes it refused before are saved.");
            failures_.Recovered();
        }
        pendingKeys_.clear();
        pendingDeleteAll_ = false;
        noRoom_.reset();
        EndTransaction(true);
        return true;
    }
    if (transactionFailure_) failure = *transactionFailure_;
    // The file took none of it. The scope's writes stay in memory and wait
    // with any older ones, to be written together once the file takes them.
    if (db_ && !sqlite3_get_autocommit(db_.get())) {
        std::string ignored;
        ExecWrite(db_.get(), "ROLLBACK", ignored);
    }
    if (transactionDeletedAll_) AddPending(std::nullopt);
    for (const std::string& key : transactionKeys_) AddPending(key);
    failures_.Failed(Changes(static_cast<std::size_t>(transactionWrites_)) + " made together",
                     failure,
                     "kept in memory, they are written again together with the next write");
    rowsScope_->Commit();
    rowsScope_.reset();
    if (writeLog_) writeLog_->RolledBack();
    return true;
}

void SqlitePrefs::RollBackTransaction() {
    // A failed write or COMMIT may have ended the transaction already.
    if (db_ && !sqlite3_get_autocommit(db_.get())) {
        std::string ignored;
        ExecWrite(db_.get(), "ROLLBACK", ignored);
    }
    EndTransaction(false);
}

void SqlitePrefs::EndTransaction(bool kept) {
    if (kept) rowsScope_->Commit();
    rowsScope_.reset();  // when not committed, the copy reads as before the scope
    if (writeLog_) kept ? writeLog_->Done() : writeLog_->RolledBack();
}

std::vector<Prefs::Entry> SqlitePrefs::Entries() const { return rows_->Entries(); }

std::unique_ptr<Prefs> OpenPrefsFile(const std::filesystem::path& file) {
    if (auto store = SqlitePrefs::Open(file)) return store;
    return MakeStandInPrefs();
}
