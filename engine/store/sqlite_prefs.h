#pragma once

#include "engine/store/sqlite_file.h"
#include "engine/store/sqlite_reader.h"
#include "engine/store/store_table.h"
#include "engine/store/store_write_log.h"
#include "engine/store/write_failure_log.h"
#include "platform/prefs.h"
#include "platform/prefs_transaction.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The player's store, kept in a SQLite file (WAL journal, synchronous=NORMAL).
// Every row is copied into memory when the file opens, so reads never touch the
// file; each write is one autocommitted upsert, in the file before the call
// returns. A write the file refuses (disk full, another process holding the
// lock) is logged (once a minute at most); the value lives on in memory and
// waits to be written again (with the next write, at a scene change and at
// the end) until the file takes it: a disk that was full loses nothing once it
// has room again. A sound file there is no room to open for writing at all
// is read without it and played on the same way, every write waiting, the
// file opened for them once there is room. A transaction is one
// SQLite transaction (BEGIN IMMEDIATE ... COMMIT) with the in-memory copy in a
// scope of its own; one the file refuses waits whole, written again as one.
class SqlitePrefs final : public Prefs {
public:
    // The layout this build writes, kept in PRAGMA user_version. A file with a
    // higher number comes from a newer build and is never opened for writing.
    static constexpr int kSchemaVersion = StoreTable::kSchemaVersion;

    // The store in `file`, created with its folders if absent. Nothing, with the
    // reason logged, when the file cannot be used; the file is then left as it was.
    static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<std::int32_t> FindInt(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    std::vector<Entry> Entries() const override;
    const RestoredSave* restoredSave() const override { return restored_ ? &*restored_ : nullptr; }
    std::optional<NoRoom> waitingForRoom() const override { return noRoom_; }

    const std::filesystem::path& file() const { return file_; }

    // A quiet moment of play (a scene change): the file as it is now becomes
    // its last good copy.
    void Settle();

protected:
    void BeginTransaction() override;
    bool CommitTransaction() override;
    void RollBackTransaction() override;

private:
    using Database = SqliteDatabase;
    using Statement = SqliteStatement;

    SqlitePrefs(std::filesystem::path file, Database db, Statement upsert, Statement deleteAll,
                std::unique_ptr<Prefs> rows);
    // A file that passed its checks but had no room to be opened for writing:
    // read through a reader that writes nothing, every write waiting.
    static std::unique_ptr<SqlitePrefs> OpenWithoutRoom(const std::filesystem::path& file,
                                                        NoRoom shortage);
    // Opens the file read without room for writing, if it is as it was read
    // and there is room now; false, with why in `failure`, otherwise.
    bool OpenForWriting(std::string& failure);
    void LogLostWrite(std::string_view what, std::string_view failure) const;
    // Steps a bound write (of `key`, or of every key when none): committed at
    // once, or held in the open transaction.
    void Write(sqlite3_stmt* statement, std::optional<std::string_view> key);
    void EndTransaction(bool kept);
    // Writes the file refused wait (`key`, or the deletion of every key when
    // none) until it takes them, all in one transaction: at the next write,
    // at a scene change and at the end. True once none waits.
    bool hasPending() const;
    void AddPending(std::optional<std::string_view> key);
    bool WritePending();
    // Steps the waiting writes inside an open transaction.
    bool StepPending(std::string& failure);

    std::filesystem::path file_;
    Database db_;  // declared before the statements so they are finalised first
    Statement upsert_;
    Statement deleteAll_;
    std::unique_ptr<Prefs> rows_;  // the in-memory copy every read is served from
    mutable WriteFailureLog failures_;
    std::unique_ptr<StoreWriteLog> writeLog_;  // the crash harness's record; usually none
    // While a transaction is open: the in-memory copy's own scope, the writes
    // made and why the first one the file refused failed (the rest then go to
    // memory only, as SQLite may already have rolled the transaction back).
    std::optional<PrefsTransaction> rowsScope_;
    int transactionWrites_ = 0;
    std::vector<std::string> transactionKeys_;  // to wait together, should the file refuse them
    bool transactionDeletedAll_ = false;
    std::optional<std::string> transactionFailure_;
    // What the file has not taken yet; memory holds the values to write.
    std::set<std::string, std::less<>> pendingKeys_;
    bool pendingDeleteAll_ = false;
    std::optional<RestoredSave> restored_;  // set when the file was its last good copy
    // While the file could not be opened for writing for want of room (no
    // connection, no statements), or until what waited since is written.
    std::optional<NoRoom> noRoom_;
    SqliteFileStamp readStamp_;  // the file as it was read without room
};

// The store in `file`, or an empty in-memory store when the file cannot be used
// (no folder known, unreadable, damaged, locked, or written by a newer build);
// the reason is logged as an error naming the file, and the store in memory
// says it replacesRefusedSave(). Never throws, never returns null, and never
// deletes, truncates or rewrites a file it could not read, nor its journal.
std::unique_ptr<Prefs> OpenPrefsFile(const std::filesystem::path& file);
