/*
 * Failed prints a failure or counts it, depending on the time since the last printed line, and the
 * destructor reports whatever count is left.
 */
#include "engine/store/write_failure_log.h"

#include "platform/log.h"

#include <utility>

WriteFailureLog::WriteFailureLog(std::string file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

WriteFailureLog::~WriteFailureLog() {
    if (unreported_ > 0) {
        Log::Error(unreported_, " more writes to ", file_,
                   " failed since the last report; those changes were kept in memory only.");
    }
}

void WriteFailureLog::Failed(std::string_view what, std::string_view reason,
                             std::string_view kept) {
    const auto now = clock_();
    // lastLine_ means nothing until logged_ is set, so the first failure prints at once. After a
    // line at 0 s, one at 59 s is counted and one at 60 s prints.
    if (logged_ && now - lastLine_ < kInterval) {
        ++unreported_;
        return;
    }
    if (unreported_ > 0) {
        Log::Error("Cannot save ", what, " to ", file_, " (", reason, "); ", kept, ". ",
                   unreported_, " more writes failed since the last report.");
    } else {
        Log::Error("Cannot save ", what, " to ", file_, " (", reason, "); ", kept, ".");
    }
    logged_ = true;
    lastLine_ = now;
    unreported_ = 0;
}
