#pragma once

#include "engine/store/sqlite_file.h"
#include "engine/store/sqlite_file_check.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Reading a game database that there is no room to open for writing. A
// read-write connection, and even SQLite's read-only one, makes the -shm index
// beside a WAL journal (32 KB, more than a file-size limit may allow, and room
// a full disk does not have); the checks' copy needs room of its own. This
// reader makes nothing: it keeps the WAL's index in its own memory (SQLite's
// exclusive locking mode) and takes no lock of SQLite's, which the game's lock
// on its data folder makes safe, since no other game is on the save.

// A connection that reads `file` and its WAL in place and cannot change a
// byte of either or make a file beside them; nothing, with why in `reason`,
// when the file cannot be read so (a rollback journal beside it, which would
// have to be played back first; an empty file whose WAL SQLite would delete).
SqliteDatabase OpenSqliteReader(const std::filesystem::path& file, std::string& reason);

// The checks FindReasonToRefuse runs on a copy, run on `file` in place
// through such a reader: for a file no copy of which fits.
std::optional<FileRefusal> CheckInPlace(const std::filesystem::path& file,
                                        const GameDatabaseKind& kind);

// The size and time of a file and of its WAL, to tell that nothing has
// written them since they were read and checked.
struct SqliteFileStamp {
    static SqliteFileStamp Of(const std::filesystem::path& file);
    bool operator==(const SqliteFileStamp&) const = default;

    struct Part {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const Part&) const = default;
    };
    Part database, wal;
};
