#include "engine/store/sqlite_file_check.h"

#include "engine/store/room_shortage.h"
#include "engine/store/row_check.h"
#include "engine/store/wal_frames.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdlib.h>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The longest companion suffix, which SQLite must be able to name too.
constexpr std::size_t kLongestSuffix = std::char_traits<char>::length("-journal");

fs::path WithSuffix(const fs::path& file, const char* suffix) { return CompanionOf(file, suffix); }

FileRefusal Damaged(std::string reason) { return {std::move(reason), true}; }
FileRefusal Left(std::string reason) { return {std::move(reason), false}; }
FileRefusal NoRoomFor(std::string reason, Prefs::NoRoom shortage) {
    return {std::move(reason), false, shortage};
}

std::optional<std::string> PathTooLong(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    const std::size_t length = (error ? file : absolute).string().size();
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t limit =
        static_cast<std::size_t>(vfs ? vfs->mxPathname : 512) - kLongestSuffix;
    if (length <= limit) return std::nullopt;
    return "its path is " + std::to_string(length) + " characters long, and SQLite takes at most " +
           std::to_string(limit) + "; choose a shorter --data-dir";
}

// A folder, a pipe or a device where a file belongs would make SQLite fail,
// block, or read something that is not the save.
std::optional<std::string> NotARegularFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
    return QuotedPath(path) +
           " is not a regular file (a folder, a pipe or a device is in its place)";
}

// A journal without its database may hold the save's last progress: whoever
// removed the database may want it back, so the game makes no store beside it.
std::optional<std::string> OrphanJournals(const fs::path& file) {
    std::string names;
    for (const char* suffix : kSqliteCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(companion, error))) continue;
        names += (names.empty() ? "" : ", ") + QuotedPath(companion);
    }
    if (names.empty()) return std::nullopt;
    return "the database is missing but its journal files are there: " + names;
}

// A private folder, removed with what it holds when the check is done.
class ScratchCopy {
public:
    ScratchCopy(const fs::path& nearFile) {
        std::error_code error;
        const fs::path temp = fs::temp_directory_path(error);
        // The system's temporary folder first; the save's own folder when there is none.
        for (const fs::path& base : {temp, nearFile.parent_path()}) {
            if (base.empty()) continue;
            std::string pattern = (base / ".ovela-check-XXXXXX").string();
            if (::mkdtemp(pattern.data())) {
                folder_ = pattern;
                return;
            }
        }
    }
    ~ScratchCopy() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

// Copies `from` to a new file `to`. Unlike std::filesystem::copy_file, which
// reports a copy cut short as an input/output error, the error is the
// system's own: a full disk or a file-size limit says so.
std::error_code CopyBytes(const fs::path& from, const fs::path& to) {
    const auto failure = [] { return std::error_code(errno, std::generic_category()); };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failure();
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const std::error_code error = failure();
        ::close(in);
        return error;
    }
    std::error_code error;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = failure();
            break;
        }
        for (ssize_t written = 0; written < got && !error;) {
            const ssize_t put =
                ::write(out, buffer + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno != EINTR) error = failure();
            if (put > 0) written += put;
        }
        if (error) break;
    }
    ::close(in);
    if (::close(out) != 0 && !error) error = failure();
    return error;
}

std::uint32_t BigEndian16(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 8 | std::uint32_t{bytes[1]};
}

// SQLite only ever writes whole pages, and a database that holds anything
// holds at least one; it would read a shorter file as a fresh database and a
// cut one as a shorter database.
std::optional<std::string> CutShort(const fs::path& file, bool saveExpected) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return std::nullopt;  // the copy below says why it cannot be read
    if (size == 0) {
        // A fresh file, or its pages are all still in a WAL beside it.
        const std::uintmax_t wal = fs::file_size(WithSuffix(file, "-wal"), error);
        if (!saveExpected || (!error && wal > 0)) return std::nullopt;
        return std::string("it is damaged (it is empty, where a save was kept)");
    }
    std::string head(100, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.gcount() < static_cast<std::streamsize>(head.size())) {
        return "it is damaged (" + std::to_string(size) + " bytes, less than one page)";
    }
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    if (head.compare(0, kMagic.size(), kMagic) != 0) return std::nullopt;  // SQLite names it
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    std::uint32_t pageSize = BigEndian16(bytes + 16);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return std::nullopt;
    if (size % pageSize == 0) return std::nullopt;
    return "it is damaged (" + std::to_string(size) + " bytes, not a whole number of " +
           std::to_string(pageSize) + "-byte pages)";
}

std::optional<FileRefusal> CheckCopy(const fs::path& file, const GameDatabaseKind& kind) {
    ScratchCopy scratch(file);
    if (scratch.folder().empty()) {
        const std::error_code why(errno, std::generic_category());
        if (const auto shortage = RoomShortageOf(why))
            return NoRoomFor("no room to check a copy of it", *shortage);
        return Left("no folder to check a copy of it in");
    }
    const fs::path copy = scratch.folder() / "check.sqlite";
    std::error_code error = CopyBytes(file, copy);
    for (const char* suffix : {"-wal", "-journal"}) {
        if (error) break;
        const fs::path companion = WithSuffix(file, suffix);
        if (fs::exists(companion, error)) error = CopyBytes(companion, WithSuffix(copy, suffix));
    }
    if (error) {
        const std::string reason = "cannot copy it to check it: " + error.message();
        if (const auto shortage = RoomShortageOf(error)) return NoRoomFor(reason, *shortage);
        return Left(reason);
    }

    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const SqliteDatabase db(raw);
    if (opened != SQLITE_OK) return Damaged(SqliteReason(db.get(), opened));
    RowCheck::Register(db.get());
    int version = 0;
    if (auto refusal = FindForeignOrDamaged(db.get(), kind, true, version)) {
        // Reading the copy's WAL needs room for its index: a file that could
        // not be read for want of it is unread, not damaged.
        if (const auto shortage = RoomShortageOf(db.get())) {
            return NoRoomFor("cannot check a copy of it: " + refusal->reason, *shortage);
        }
        return refusal;
    }
    return FindDamagedWal(file);
}

// The rule for the rows of a file of `version`, or nothing when this build
// has none (a version it never wrote).
const char* ForbiddenRowsOf(const GameDatabaseKind& kind, int version) {
    if (version == kind.schemaVersion) return kind.countForbiddenRows;
    for (const GameDatabaseUpgrade& upgrade : kind.upgrades) {
        if (upgrade.fromVersion == version) return upgrade.countForbiddenRows;
    }
    return nullptr;
}

}  // namespace

std::optional<FileRefusal> FindDamagedWal(const fs::path& file) {
    const fs::path wal = WithSuffix(file, "-wal");
    std::error_code error;
    if (!fs::exists(wal, error)) return std::nullopt;
    if (auto dropped = FindDroppedWalFrames(wal, CountRecoveredWalFrames(wal))) {
        return Damaged(*dropped);
    }
    return std::nullopt;
}

std::optional<FileRefusal> FindForeignOrDamaged(sqlite3* db, const GameDatabaseKind& kind,
                                                bool deep, int& version) {
    std::string reason;
    const std::optional<std::string> versionText =
        SqliteQueryText(db, "PRAGMA user_version", reason);
    if (!versionText) return Damaged(reason);
    version = 0;
    std::from_chars(versionText->data(), versionText->data() + versionText->size(), version);
    if (version > kind.schemaVersion) {
        return Left("it has schema version " + std::to_string(version) + ", newer than version " +
                    std::to_string(kind.schemaVersion) + " that this build reads");
    }
    if (version == 0) {
        // A fresh file gets its tables and its version in one transaction, so
        // a version-0 file with tables is another program's database.
        const auto objects = SqliteQueryText(db, "SELECT count(*) FROM sqlite_schema", reason);
        if (!objects) return Damaged(reason);
        if (*objects != "0") return Damaged("a database of another program");
    }
    const char* forbiddenRows = version == 0 ? nullptr : ForbiddenRowsOf(kind, version);
    if (version != 0 && !forbiddenRows) {
        return Damaged("it has schema version " + std::to_string(version) +
                       ", which no build of this game wrote");
    }
    if (!deep) return std::nullopt;
    // A table scan alone misses rows out of key order and pages that belong
    // nowhere. quick_check finds the pages but not the order of a WITHOUT ROWID
    // table's keys: one flipped bit can turn a key into its neighbour's, and
    // the read would merge the two rows. integrity_check sees it; our tables
    // have no index besides their key, so it costs little more.
    const auto check = SqliteQueryText(db, "PRAGMA integrity_check(1)", reason);
    if (!check) return Damaged("it is damaged (" + reason + ")");
    if (*check != "ok") return Damaged("it is damaged (" + *check + ")");
    if (version == 0) return std::nullopt;
    const auto forbidden = SqliteQueryText(db, forbiddenRows, reason);
    if (!forbidden) return Damaged("it is damaged (" + reason + ")");
    if (*forbidden != "0") {
        return Damaged("it is damaged (" + *forbidden +
                       " rows hold values that its table or their check values do not allow)");
    }
    return std::nullopt;
}

fs::path CompanionOf(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

std::optional<FileRefusal> FindReasonToRefuse(const fs::path& file, const GameDatabaseKind& kind,
                                              bool saveExpected) {
    if (auto tooLong = PathTooLong(file)) return Left(*tooLong);
    if (auto odd = NotARegularFile(file)) return Damaged(*odd);
    for (const char* suffix : kSqliteCompanionSuffixes) {
        if (auto odd = NotARegularFile(WithSuffix(file, suffix))) return Damaged(*odd);
    }
    std::error_code error;
    if (!fs::exists(file, error)) {
        if (auto orphans = OrphanJournals(file)) return Damaged(*orphans);
        return std::nullopt;
    }
    if (auto cut = CutShort(file, saveExpected)) return Damaged(*cut);
    return CheckCopy(file, kind);
}
