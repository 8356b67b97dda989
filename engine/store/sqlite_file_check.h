#pragma once

#include "engine/store/sqlite_file.h"
#include "platform/prefs.h"

#include <filesystem>
#include <optional>
#include <string>

// The checks a game database passes before the game opens it for writing.
// None of them may change a byte: even a read-only SQLite connection creates
// the -wal and -shm files and rewrites the index, and closing a read-write one
// checkpoints the WAL into the database. So the checks that need SQLite run on
// a private copy of the database and its journal, and only a file that passes
// is ever opened in place.

struct FileRefusal {
    std::string reason;  // in words for the log
    // The file holds something other than a good save of this game (damage,
    // another program's database, a journal without its database): its last
    // good copy may take its place. Otherwise (a newer build's file, one the
    // game may not read, a path SQLite cannot take) the file is simply left.
    bool damaged;
    // Set when the file could not be checked for want of room (a copy of it
    // did not fit): it is neither damaged nor known sound, and may be checked
    // in place instead (sqlite_reader.h).
    std::optional<Prefs::NoRoom> noRoom = {};
};

// Why `file` must not be used; nothing when it may be opened (or created,
// when it is absent with no journal of its own beside it). A file smaller
// than one page where a save is expected (`saveExpected`: a last good copy
// exists), or one whose size is not a whole number of pages, was cut short:
// SQLite would take it as a fresh or shorter database.
std::optional<FileRefusal> FindReasonToRefuse(const std::filesystem::path& file,
                                              const GameDatabaseKind& kind, bool saveExpected);

// Why a database open on `db` is not this game's file of `kind`, or nothing:
// the schema version, whether a version-0 file is really empty, and (when
// `deep`) SQLite's own consistency check and the rows the schema forbids.
std::optional<FileRefusal> FindForeignOrDamaged(sqlite3* db, const GameDatabaseKind& kind,
                                                bool deep, int& version);

// Why the WAL beside `file` holds progress SQLite would drop (wal_frames.h), or nothing.
std::optional<FileRefusal> FindDamagedWal(const std::filesystem::path& file);

// The file's companion: its WAL ("-wal"), index ("-shm") or rollback journal ("-journal").
std::filesystem::path CompanionOf(const std::filesystem::path& file, const char* suffix);
// Those three suffixes.
inline constexpr const char* kSqliteCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
