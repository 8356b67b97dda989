#include "engine/store/sqlite_file.h"

#include "engine/store/last_good_copy.h"
#include "engine/store/room_shortage.h"
#include "engine/store/row_check.h"
#include "engine/store/sqlite_file_check.h"
#include "engine/store/sqlite_memory.h"
#include "engine/store/sqlite_reader.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

// Runs several statements separated by semicolons and stops at the first that fails, so a
// transaction begun in `sql` may still be open after false.
bool Exec(sqlite3* db, const std::string& sql, std::string& reason) {
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    reason = SqliteReason(db, code);
    return false;
}

// Why `db` cannot be used, `reason` in SQLite's words, and whether for want of
// room (asked now, before another statement forgets the system's error).
FileRefusal Failed(sqlite3* db, std::string reason) {
    const std::optional<Prefs::NoRoom> shortage = RoomShortageOf(db);
    if (shortage) reason = DescribeShortage(*shortage) + ": " + reason;
    return {std::move(reason), false, shortage};
}

std::optional<FileRefusal> CreateFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return std::nullopt;
    return FileRefusal{"cannot create the folder " + QuotedPath(folder) + ": " + error.message(),
                       false, RoomShortageOf(error)};
}

std::optional<FileRefusal> Prepare(sqlite3* db, const std::filesystem::path& file,
                                   const GameDatabaseKind& kind) {
    int version = 0;
    // Again on the file itself: it was checked as a copy, and the copy is gone.
    // Reading its WAL needs room for the index, so a failure may be for want
    // of room on a file that passed the checks.
    if (auto refusal = FindForeignOrDamaged(db, kind, false, version)) {
        return Failed(db, refusal->reason);
    }
    std::string reason;
    const std::optional<std::string> journal =
        SqliteQueryText(db, "PRAGMA journal_mode = WAL", reason);
    if (!journal) return Failed(db, reason);
    if (*journal != "wal") {
        // Still durable, only slower per write: no reason to give the file up.
        Log::Warning("The ", kind.what, " ", QuotedPath(file), " stays in journal mode ", *journal,
                     " because WAL is not available there.");
    }
    if (!Exec(db, "PRAGMA synchronous = NORMAL", reason)) return Failed(db, reason);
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
            FileRefusal refusal = Failed(db, reason);
            std::string ignored;
            Exec(db, "ROLLBACK", ignored);
            return refusal;
        }
        if (version != 0) {
            Log::Debug("The ", kind.what, " ", QuotedPath(file),
                       " was brought from schema version ", version, " to ", kind.schemaVersion,
                       ".");
        }
    }
    return std::nullopt;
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

// The files that opening `file` made and a refusal must take away again: the
// journal files absent before, and the database itself if it was, so a
// refused file (or a fresh one there was no room to start) is left as found.
class NewFiles {
public:
    explicit NewFiles(const std::filesystem::path& file) : file_(file) {
        for (std::size_t i = 0; i < std::size(existed_); ++i) existed_[i] = Exists(PathOf(i));
    }
    void Remove() const {
        // The journal files first: SQLite takes a WAL without its database for an orphan.
        for (std::size_t i = std::size(existed_); i-- > 0;) {
            std::error_code error;
            if (!existed_[i]) std::filesystem::remove(PathOf(i), error);
        }
    }

private:
    static bool Exists(const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(path, error));
    }
    // 0 is the database, then its companions in the order of kSqliteCompanionSuffixes.
    std::filesystem::path PathOf(std::size_t i) const {
        return i == 0 ? file_ : CompanionOf(file_, kSqliteCompanionSuffixes[i - 1]);
    }

    std::filesystem::path file_;
    bool existed_[1 + std::size(kSqliteCompanionSuffixes)] = {};
};

}  // namespace

void KeepGameDatabase(sqlite3* db, const GameDatabaseKind& kind, bool copyNow) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (copyNow) WriteLastGoodCopy(db, kind);
}

// The v2 close waits for statements that are still open, so a database handle may be destroyed
// before its statements.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::string QuotedPath(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

std::string SqliteReason(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

std::string SqliteWriteFailure(sqlite3* db) {
    if (const auto shortage = RoomShortageOf(db)) return DescribeShortage(*shortage);
    return sqlite3_errmsg(db);
}

std::string_view SqliteColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // Asked after the text, since fetching the text may convert the value and change its length.
    // The count also keeps texts with zero bytes inside whole.
    const int bytes = sqlite3_column_bytes(row, column);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

std::optional<std::string> SqliteQueryText(sqlite3* db, const char* sql, std::string& reason) {
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(query);
    std::optional<std::string> result;
    if (code == SQLITE_ROW) {
        // Copied, because the view dies with the statement finalized below.
        result = std::string(SqliteColumnText(query, 0));
    } else {
        reason = SqliteReason(db, code);
    }
    sqlite3_finalize(query);
    return result;
}

// `reason`, `what` and `fallback` are put into one sentence, so they are fragments without a final
// period.
void RefuseGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind,
                        std::string_view reason) {
    Log::Error("Cannot use the ", kind.what, " ", QuotedPath(file), " (", reason,
               "); the file is left as it was; ", kind.fallback, ".");
}

// A failed prepare leaves the pointer null, so callers test the result and can ask the connection
// for the reason.
SqliteStatement PrepareSqlite(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return SqliteStatement(statement);
}

SqliteDatabase OpenGameDatabase(const std::filesystem::path& file, const GameDatabaseKind& kind,
                                GameDatabaseOpening* opening) {
    GameDatabaseOpening defaults;
    GameDatabaseOpening& how = opening ? *opening : defaults;
    const auto refuse = [&](const FileRefusal& refusal) {
        how.noRoom = refusal.noRoom;
        if (how.quiet) {
            how.refusal = refusal.reason;
        } else {
            RefuseGameDatabase(file, kind, refusal.reason);
        }
        return nullptr;
    };
    SqliteMemory::Install();  // before SQLite's first use, checks included
    if (auto refusal = CreateFolder(file)) return refuse(*refusal);
    if (!how.checkedBefore) {
        std::error_code error;
        const bool saveExpected = std::filesystem::exists(LastGoodCopyPath(file), error);
        std::optional<FileRefusal> refusal = FindReasonToRefuse(file, kind, saveExpected);
        // No room for a copy to check: the same checks on the file itself,
        // through a reader that writes nothing.
        if (refusal && refusal->noRoom) refusal = CheckInPlace(file, kind);
        if (refusal) {
            std::optional<RestoredCopy> copy;
            if (refusal->damaged) copy = RestoreLastGoodCopy(file, kind, refusal->reason);
            if (!copy) return refuse(*refusal);
            how.restored = std::move(copy);
        }
    }
    if (auto unwritable = UnwritableCompanion(file)) return refuse({*unwritable, false});
    const NewFiles made(file);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase db(raw);  // a handle comes back even when opening fails, and must be closed
    const auto giveUp = [&](const FileRefusal& refusal) {
        db.reset();
        made.Remove();
        return refuse(refusal);
    };
    if (opened != SQLITE_OK) return giveUp(Failed(db.get(), SqliteReason(db.get(), opened)));
    // Should the file be refused after all (locked, read-only, no room),
    // closing must not fold its WAL into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kSqliteBusyTimeoutMs);
    RowCheck::Register(db.get());
    if (sqlite3_db_readonly(db.get(), "main") == 1) return giveUp({"the file is read-only", false});
    if (auto refusal = Prepare(db.get(), file, kind)) return giveUp(*refusal);
    return db;
}
