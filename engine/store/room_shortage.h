#pragma once

#include "platform/prefs.h"

#include <optional>
#include <string>
#include <system_error>

struct sqlite3;

// Whether a failure came from want of room: a full disk (or quota), or the
// process's file-size limit. Such a file is sound, only not writable now, so
// it is never taken for damage, and its writes wait for room instead of being
// lost. SQLite does not always pass the system's error up (a WAL or -shm write
// can come back as a bare "disk I/O error"), so for a failed write the state of
// the disk and of the process's limit tell what the system would have said.

// The shortage behind `db`'s last error, or nothing. Ask before the statement
// is reset or another runs: that forgets the system's error.
std::optional<Prefs::NoRoom> RoomShortageOf(sqlite3* db);
// The shortage behind a failed file operation of the standard library's.
std::optional<Prefs::NoRoom> RoomShortageOf(std::error_code error);
// The shortage in the log's words: "disk full", "file size limit: ...".
std::string DescribeShortage(Prefs::NoRoom shortage);
