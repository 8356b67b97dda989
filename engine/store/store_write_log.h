#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

// A record of the store's writes for the crash harness (tests/reliability/):
// each write is appended as a "begin" line before SQLite sees it and a "done"
// line once it is committed, so after a kill -9 the harness knows which writes
// were committed and which one, at most, was in flight. Kept only when
// OVELA_STORE_WRITE_LOG names a file; a player's game never sets it, and then
// nothing is written and each write costs one null test.
//
// A transaction is logged as one "transaction" line, the begin line of each of
// its writes (with no done of their own), then one "done" once COMMIT returned,
// or "rolled-back" when none of them was kept; killed before either, the file
// holds all of the writes or none.
//
// Lines, fields separated by tabs (tabs, new lines and backslashes in texts
// escaped as \t, \n, \\):
//   begin <key> int <value> | begin <key> text <value> | begin-delete-all
//   done
//   transaction | rolled-back
class StoreWriteLog {
public:
    // The log named by the environment, or nothing.
    static std::unique_ptr<StoreWriteLog> FromEnvironment();

    ~StoreWriteLog();
    StoreWriteLog(const StoreWriteLog&) = delete;
    StoreWriteLog& operator=(const StoreWriteLog&) = delete;

    void BeginInt(std::string_view key, int value);
    void BeginText(std::string_view key, std::string_view value);
    void BeginDeleteAll();
    void Done();
    void BeginTransaction();
    void RolledBack();

private:
    explicit StoreWriteLog(int descriptor) : descriptor_(descriptor) {}
    void Append(std::string_view line);
    int descriptor_;
};
