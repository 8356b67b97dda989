#pragma once

#include "engine/store/sqlite_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

// The last good copy of a game database, "<file>.bak" beside it: written with
// SQLite's online backup after each open whose checks passed and at each
// scene change, so a file later refused for damage can be replaced by the
// state of that moment instead of the player losing the whole session to a
// store in memory. The refused file is never deleted: it is moved aside
// under a dated name with its journal files, for a player or a tool to look at.

std::filesystem::path LastGoodCopyPath(const std::filesystem::path& file);

// Copies the database open on `db` to its last good copy: into a new file
// first, put in the old copy's place only once complete and on the disk, so a
// failure or a kill halfway leaves the old copy whole. False, with the reason
// logged as a warning, when it cannot be written.
bool WriteLastGoodCopy(sqlite3* db, const GameDatabaseKind& kind);

// Moves `file` (refused for `reason`) and its journal files aside and puts its
// last good copy in its place. Nothing, with every file where it was, when
// there is no copy, the copy does not pass the checks itself, or the files
// cannot be moved (a read-only folder).
std::optional<RestoredCopy> RestoreLastGoodCopy(const std::filesystem::path& file,
                                                const GameDatabaseKind& kind,
                                                std::string_view reason);
