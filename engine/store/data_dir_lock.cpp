/*
 * Takes an exclusive flock on a file in the save folder and turns a failure to do so into a text
 * for the player. Acquire makes the folder, opens the file, locks it and only then writes its own
 * process id, which a refused game reads back for its message.
 */
#include "engine/store/data_dir_lock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace {

// The process id the holder wrote into the file, or 0.
long ReadHolder(int descriptor) {
    char text[32] = {};
    const ssize_t bytes = ::pread(descriptor, text, sizeof text - 1, 0);
    long holder = 0;
    // The parse stops at the newline, so "4711\n" gives 4711; an empty file leaves 0, and the
    // message then names no process.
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

std::string Unusable(const std::filesystem::path& file, const std::string& cause) {
    return "the save's lock \"" + file.string() + "\" cannot be taken: " + cause +
           "; make it a file this user may write, or give the game another --data-dir";
}

}  // namespace

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& folder) {
    Result result;
    if (folder.empty()) return result;
    const std::filesystem::path file = folder / kDataDirLockFileName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        result.unusable = Unusable(file, "its folder cannot be made (" + error.message() + ")");
        return result;
    }
    // No O_TRUNC, since the file may hold the running game's id; O_CLOEXEC keeps a program started
    // by exec from inheriting the descriptor and the lock with it.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        // Saved at once, because building the text may change errno.
        const int why = errno;
        result.unusable = Unusable(file, std::strerror(why));
        return result;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            const long holder = ReadHolder(descriptor);
            result.heldBy = "the save in \"" + folder.string() + "\" is in use by another game" +
                            (holder > 0 ? " (process " + std::to_string(holder) + ")" : "") +
                            "; close it first, or give this one another --data-dir";
        } else {
            result.unusable = Unusable(file, std::strerror(why));
        }
        ::close(descriptor);
        return result;
    }
    WriteHolder(descriptor);
    result.lock.reset(new DataDirLock(descriptor));
    return result;
}

// Closing the descriptor drops the flock; the file stays for the next game.
DataDirLock::~DataDirLock() { ::close(descriptor_); }
