#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What a WAL journal holds, read from its bytes without SQLite: SQLite keeps
// its own reading of the WAL in the -shm index, which a check may not have
// (a copy without room for one, or a reader that must not make one).

// The frames SQLite takes from the WAL `wal` when it rebuilds its index: the
// frames up to the last one that ends a transaction, before the first frame
// whose salts or running checksum do not match. 0 for a missing, empty or
// unreadable WAL, or one whose header is damaged.
long CountRecoveredWalFrames(const std::filesystem::path& wal);

// SQLite drops, without a word, every WAL frame from the first damaged one
// on, committed or not. A kill can only leave the last write unfinished, so a
// WAL whose header is damaged, or in which a committed transaction follows the
// frames SQLite applies (`appliedFrames`), holds progress SQLite would lose.
// The reason in words, or nothing when the WAL is whole.
std::optional<std::string> FindDroppedWalFrames(const std::filesystem::path& wal,
                                                long appliedFrames);
