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
        // Set when the lock could not be taken for any other reason (a folder
        // in the file's place, a file this user may not write, no room for
        // the folder): what to tell the player, naming the file and the cause.
        // Without the lock nothing keeps a second game off the save, so the
        // game must not start on it.
        std::string unusable;

        // Neither held elsewhere nor unusable: the game may start (an empty
        // folder, which keeps nothing on disk, needs no lock).
        bool mayStart() const { return heldBy.empty() && unusable.empty(); }
    };

    // Locks `folder` (created if needed).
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
