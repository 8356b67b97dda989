#pragma once

#include "engine/store/sqlite_file.h"

#include <filesystem>
#include <optional>
#include <string>

// The checks a game database passes before the game opens it for writing.
// None of them may change a byte: even a read-only SQLite connection creates
// the -wal and -shm files and rewrites the index, and closing a read-write one
// checkpoints the WAL into the database. So the checks that need SQLite run on
// a private copy of the database and its journal, and only a file that passes
// is ever opened in place.

// Why `file` must not be used, in words for the log; nothing when it may be
// opened (or created, when it is absent with no journal of its own beside it).
std::optional<std::string> FindReasonToRefuse(const std::filesystem::path& file,
                                              const GameDatabaseKind& kind);

// Why a database open on `db` is not this game's file of `kind`, or nothing:
// the schema version, whether a version-0 file is really empty, and (when
// `deep`) SQLite's own consistency check and the rows the schema forbids.
std::optional<std::string> FindForeignOrDamaged(sqlite3* db, const GameDatabaseKind& kind,
                                                bool deep, int& version);
