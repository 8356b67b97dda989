#pragma once

#include <filesystem>
#include <memory>
#include <string>

// The one running game on a data folder. Each game keeps the whole save in
// memory and writes its own copy back, so two games on one folder would undo
// each other's changes; the lock is an exclusive flock on a file in the
// folder, held while the game runs and dropped by the system however the
// process ends, so a crash never leaves a stale lock behind.
class DataDirLock {
public:
    struct Result {
        std::unique_ptr<DataDirLock> lock;  // null when the folder could not be locked
        // Set when another process holds the folder: what to tell the player.
        std::string heldBy;
    };

    // Locks `folder` (created if needed). Without a lock and without heldBy
    // when the folder cannot be made or locked at all: the store then finds
    // out for itself whether the save can be used.
    static Result Acquire(const std::filesystem::path& folder);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

// The lock file's name inside the data folder.
inline constexpr const char* kDataDirLockFileName = "ovela.lock";
