/*
 * Turns a failed SQLite call or file operation into a kind of shortage, or nothing. SQLite's full
 * code or a reported errno decides first; for SQLite alone, when no errno was kept, the disk and
 * the process limit are probed. Those probes see the present state, so only a few write errors
 * reach them.
 */
#include "engine/store/room_shortage.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace {

std::optional<Prefs::NoRoom> ShortageOfErrno(int error) {
    if (error == ENOSPC || error == EDQUOT) return Prefs::NoRoom::DiskFull;
    if (error == EFBIG) return Prefs::NoRoom::FileSizeLimit;
    return std::nullopt;
}

bool DiskHasNoRoom(const std::filesystem::path& folder) {
    // f_bavail leaves out blocks reserved for root, so a disk with only those left counts as full;
    // a failed query counts as having room.
    struct statvfs disk {};
    return ::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0;
}

bool SizeLimited() {
    rlimit sizeLimit{};
    return ::getrlimit(RLIMIT_FSIZE, &sizeLimit) == 0 && sizeLimit.rlim_cur != RLIM_INFINITY;
}

}  // namespace

std::optional<Prefs::NoRoom> RoomShortageOf(sqlite3* db) {
    if (!db) return std::nullopt;
    const int code = sqlite3_extended_errcode(db);
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, gives 778 & 0xff = 10,
    // SQLITE_IOERR.
    if ((code & 0xff) == SQLITE_FULL) return Prefs::NoRoom::DiskFull;
    if ((code & 0xff) != SQLITE_IOERR) return std::nullopt;
    if (auto shortage = ShortageOfErrno(sqlite3_system_errno(db))) return shortage;
    // Writing a page, growing the -shm index or the file: the failures room
    // explains when the system's error was not kept.
    const bool grew =
        code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_TRUNCATE;
    // A kept errno that names no shortage, such as EIO, is an answer in itself and stops the
    // guessing.
    if (!grew || sqlite3_system_errno(db) != 0) return std::nullopt;
    const char* file = sqlite3_db_filename(db, "main");
    if (file && *file && DiskHasNoRoom(std::filesystem::path(file).parent_path())) {
        return Prefs::NoRoom::DiskFull;
    }
    if (SizeLimited()) return Prefs::NoRoom::FileSizeLimit;
    return std::nullopt;
}

std::optional<Prefs::NoRoom> RoomShortageOf(std::error_code error) {
    const bool system =
        error.category() == std::generic_category() || error.category() == std::system_category();
    return error && system ? ShortageOfErrno(error.value()) : std::nullopt;
}

std::string DescribeShortage(Prefs::NoRoom shortage) {
    switch (shortage) {
        case Prefs::NoRoom::DiskFull:
            return "disk full";
        case Prefs::NoRoom::FileSizeLimit:
            return "file size limit: the file has reached the size the game may write";
    }
    return "no room";
}
