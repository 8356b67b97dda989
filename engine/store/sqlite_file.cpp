#include "engine/store/sqlite_file.h"

#include "engine/store/last_good_copy.h"
#include "engine/store/row_check.h"
#include "engine/store/sqlite_file_check.h"
#include "engine/store/sqlite_memory.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

namespace {

bool Exec(sqlite3* db, const std::string& sql, std::string& reason) {
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    reason = SqliteReason(db, code);
    return false;
}

bool CreateFolder(const std::filesystem::path& file, const GameDatabaseKind& kind) {
    const std::filesystem::path folder = file.parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    RefuseGameDatabase(file, kind,
                       "cannot create the folder " + QuotedPath(folder) + ": " + error.message());
    return false;
}

bool Prepare(sqlite3* db, const std::filesystem::path& file, const GameDatabaseKind& kind) {
    int version = 0;
    // Again on the file itself: it was checked as a copy, and the copy is gone.
    if (auto refusal = FindForeignOrDamaged(db, kind, false, version)) {
        RefuseGameDatabase(file, kind, refusal->reason);
        return false;
    }
    std::string reason;
    const std::optional<std::string> journal =
        SqliteQueryText(db, "PRAGMA journal_mode = WAL", reason);
    if (!journal) {
        RefuseGameDatabase(file, kind, reason);
        return false;
    }
    if (*journal != "wal") {
        // Still durable, only slower per write: no reason to give the file up.
        Log::Warning("The ", kind.what, " ", QuotedPath(file), " stays in journal mode ", *journal,
                     " because WAL is not available there.");
    }
    if (!Exec(db, "PRAGMA synchronous = NORMAL", reason)) {
        RefuseGameDatabase(file, kind, reason);
        return false;
    }
    std::string change;
    if (version == 0) change = kind.createTables;
    for (const GameDatabaseUpgrade& upgrade : kind.upgrades) {
        // An older file is brought up to date whole or not at all.
        if (version != 0 && upgrade.fromVersion >= version)
            change += std::string(upgrade.upgrade) + "; ";
    }
    if (!change.empty()) {
        const std::string transaction = "BEGIN IMMEDIATE; " + change + "; PRAGMA user_version = " +
                                        std::to_string(kind.schemaVersion) + "; COMMIT;";
        if (!Exec(db, transaction, reason)) {
            std::string ignored;
            Exec(db, "ROLLBACK", ignored);
            RefuseGameDatabase(file, kind, reason);
            return false;
        }
        if (version != 0) {
            Log::Debug("The ", kind.what, " ", QuotedPath(file),
                       " was brought from schema version ", version, " to ", kind.schemaVersion,
                       ".");
        }
    }
    return true;
}

// SQLite opens the WAL and its index only when the journal mode is set, and
// then says no more than "unable to open database file"; a journal file it
// may not write is named here, before anything is created beside it.
std::optional<std::string> UnwritableCompanion(const std::filesystem::path& file) {
    for (const char* suffix : kSqliteCompanionSuffixes) {
        const std::filesystem::path companion = CompanionOf(file, suffix);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, error))) continue;
        if (::access(companion.c_str(), R_OK | W_OK) == 0) continue;
        return "its journal file " + QuotedPath(companion) +
               " cannot be opened for reading and writing: " + std::strerror(errno);
    }
    return std::nullopt;
}

// The journal files that opening `file` made and a refusal must take away
// again: those absent before, so a refused file is left as it was found.
class NewCompanions {
public:
    explicit NewCompanions(const std::filesystem::path& file) : file_(file) {
        for (std::size_t i = 0; i < std::size(kSqliteCompanionSuffixes); ++i) {
            std::error_code error;
            existed_[i] = std::filesystem::exists(std::filesystem::symlink_status(
                CompanionOf(file, kSqliteCompanionSuffixes[i]), error));
        }
    }
    void Remove() const {
        for (std::size_t i = 0; i < std::size(kSqliteCompanionSuffixes); ++i) {
            std::error_code error;
            if (!existed_[i])
                std::filesystem::remove(CompanionOf(file_, kSqliteCompanionSuffixes[i]), error);
        }
    }

private:
    std::filesystem::path file_;
    bool existed_[std::size(kSqliteCompanionSuffixes)] = {};
};

}  // namespace

void KeepGameDatabase(sqlite3* db, const GameDatabaseKind& kind) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    WriteLastGoodCopy(db, kind);
}

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::string QuotedPath(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

std::string SqliteReason(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

std::string SqliteWriteFailure(sqlite3* db) {
    // SQLite does not always pass the system's error up from a WAL write; the
    // state of the disk and of the process's limit tell what it would have said.
    const int error = sqlite3_system_errno(db);
    const bool writeFailed = sqlite3_extended_errcode(db) == SQLITE_IOERR_WRITE;
    struct statvfs disk {};
    const char* file = sqlite3_db_filename(db, "main");
    const bool diskFull =
        writeFailed && error == 0 && file && *file &&
        ::statvfs(std::filesystem::path(file).parent_path().c_str(), &disk) == 0 &&
        disk.f_bavail == 0;
    if (error == ENOSPC || error == EDQUOT || diskFull || sqlite3_errcode(db) == SQLITE_FULL) {
        return "disk full";
    }
    rlimit sizeLimit{};
    const bool limited =
        ::getrlimit(RLIMIT_FSIZE, &sizeLimit) == 0 && sizeLimit.rlim_cur != RLIM_INFINITY;
    if (error == EFBIG || (writeFailed && error == 0 && limited)) {
        return "file size limit: the file has reached the size the game may write";
    }
    return sqlite3_errmsg(db);
}

std::string_view SqliteColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int bytes = sqlite3_column_bytes(row, column);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

std::optional<std::string> SqliteQueryText(sqlite3* db, const char* sql, std::string& reason) {
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(query);
    std::optional<std::string> result;
    if (code == SQLITE_ROW) {
        result = std::string(SqliteColumnText(query, 0));
    } else {
        reason = SqliteReason(db, code);
    }
    sqlite3_finalize(query);
    return result;
}

void RefuseGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind,
                        std::string_view reason) {
    Log::Error("Cannot use the ", kind.what, " ", QuotedPath(file), " (", reason,
               "); the file is left as it was; ", kind.fallback, ".");
}

SqliteStatement PrepareSqlite(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return SqliteStatement(statement);
}

SqliteDatabase OpenGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind,
                                std::optional<RestoredCopy>* restored) {
    SqliteMemory::Install();  // before SQLite's first use, checks included
    if (!CreateFolder(file, kind)) return nullptr;
    std::error_code error;
    const bool saveExpected = std::filesystem::exists(LastGoodCopyPath(file), error);
    if (auto refusal = FindReasonToRefuse(file, kind, saveExpected)) {
        std::optional<RestoredCopy> copy;
        if (refusal->damaged) copy = RestoreLastGoodCopy(file, kind, refusal->reason);
        if (!copy) {
            RefuseGameDatabase(file, kind, refusal->reason);
            return nullptr;
        }
        if (restored) *restored = std::move(copy);
    }
    if (auto unwritable = UnwritableCompanion(file)) {
        RefuseGameDatabase(file, kind, *unwritable);
        return nullptr;
    }
    const NewCompanions made(file);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase db(raw);  // a handle comes back even when opening fails, and must be closed
    const auto refuse = [&](std::string_view reason) {
        RefuseGameDatabase(file, kind, reason);
        db.reset();
        made.Remove();
        return nullptr;
    };
    if (opened != SQLITE_OK) return refuse(SqliteReason(db.get(), opened));
    // Should the file be refused after all (locked, read-only), closing must
    // not fold its WAL into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kSqliteBusyTimeoutMs);
    RowCheck::Register(db.get());
    if (sqlite3_db_readonly(db.get(), "main") == 1) return refuse("the file is read-only");
    if (!Prepare(db.get(), file, kind)) {
        db.reset();
        made.Remove();
        return nullptr;
    }
    return db;
}
