/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor open for as long
 * as the lock object lives. The winner writes its process id into the file; a loser reads that id
 * to name the holder in its message.
 */
#include "engine/store/data_dir_lock.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace {

// The process id the holder wrote into the file, or 0.
long ReadHolder(int descriptor) {
    // One byte stays zero. Parsing stops at the newline, so "4711\n" gives 4711 and an empty file
    // gives 0.
    char text[32] = {};
    const ssize_t bytes = ::pread(descriptor, text, sizeof text - 1, 0);
    long holder = 0;
    if (bytes > 0) std::from_chars(text, text + bytes, holder);
    return holder;
}

void WriteHolder(int descriptor) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0) {
        // The id is for the other game's message only; the lock holds without it.
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, text.data(), text.size(), 0);
    }
}

}  // namespace

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& folder) {
    Result result;
    if (folder.empty()) return result;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / kDataDirLockFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game ends.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return result;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because later calls may overwrite errno.
        const int why = errno;
        if (why == EWOULDBLOCK) {
            const long holder = ReadHolder(descriptor);
            result.heldBy = "the save in \"" + folder.string() + "\" is in use by another game" +
                            (holder > 0 ? " (process " + std::to_string(holder) + ")" : "") +
                            "; close it first, or give this one another --data-dir";
        }
        ::close(descriptor);
        return result;
    }
    WriteHolder(descriptor);
    result.lock.reset(new DataDirLock(descriptor));
    return result;
}

DataDirLock::~DataDirLock() { ::close(descriptor_); }
