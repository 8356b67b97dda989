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
// Each process's store begins its lines with "open", so the harness can tell
// where a killed run's record ends. A transaction is logged as one
// "transaction" line, the begin line of each of
// its writes (with no done of their own), then one "done" once COMMIT returned,
// or "rolled-back" when none of them was kept; killed before either, the file
// holds all of the writes or none.
//
// Lines, fields separated by tabs (tabs, new lines and backslashes in texts
// escaped as \t, \n, \\):
//   begin <key> int <value> | begin <key> text <value> | begin-delete-all
//   done
//   transaction | rolled-back
//   open
//
// OVELA_STORE_KILL_AFTER=N makes the process kill itself with SIGKILL right
// after its Nth line reached the log, so the harness can stop a run at each
// write of a booking in turn rather than at random moments. N:SIGNAL (SIGNAL
// a number) raises that signal instead, so a harness can also ask a run to
// stop (SIGTERM, SIGINT) at an exact write, which no timing from outside can
// hit inside a burst of writes made in one frame.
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
    StoreWriteLog(int descriptor, long long killAfter, int killSignal)
        : descriptor_(descriptor), killAfter_(killAfter), killSignal_(killSignal) {}
    void Append(std::string_view line);
    int descriptor_;
    long long killAfter_;  // 0: never
    int killSignal_;
    long long lines_ = 0;
};
