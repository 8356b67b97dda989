#include "engine/store/sqlite_reader.h"

#include "engine/store/row_check.h"

#include <sqlite3.h>

#include <system_error>

namespace fs = std::filesystem;

namespace {

// "file:<path>?immutable=1", the path's bytes that a URI gives meaning to
// ('?', '#', '%', and any outside plain letters, digits and "/-._~") escaped.
std::string ImmutableUri(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    std::string uri = "file:";
    for (const unsigned char c : (error ? file : absolute).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SqliteDatabase OpenSqliteReader(const fs::path& file, std::string& reason) {
    std::error_code error;
    if (fs::exists(CompanionOf(file, "-journal"), error)) {
        reason = "its rollback journal must be played back, which needs the file written";
        return nullptr;
    }
    if (fs::file_size(file, error) == 0 && !error && fs::exists(CompanionOf(file, "-wal"), error)) {
        reason = "it is empty beside its WAL journal";
        return nullptr;
    }
    sqlite3* raw = nullptr;
    const bool withWal = fs::exists(CompanionOf(file, "-wal"), error);
    // Without a WAL, "immutable" reads the file alone: a connection that
    // opened one would create an empty WAL beside a file in WAL mode. With
    // one, "unix-none" takes no locks, since a read-only descriptor could not
    // hold the exclusive one that keeping the index in memory asks for.
    const int opened = withWal
                           ? sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, "unix-none")
                           : sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteDatabase db(raw);
    if (opened != SQLITE_OK) {
        reason = SqliteReason(db.get(), opened);
        return nullptr;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db.get(), 1);
    RowCheck::Register(db.get());
    // Before the first read, so a WAL's index is built in memory, never in a -shm.
    if (const int code =
            sqlite3_exec(db.get(), "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        code != SQLITE_OK) {
        reason = SqliteReason(db.get(), code);
        return nullptr;
    }
    return db;
}

std::optional<FileRefusal> CheckInPlace(const fs::path& file, const GameDatabaseKind& kind) {
    std::string reason;
    const SqliteDatabase db = OpenSqliteReader(file, reason);
    if (!db) return FileRefusal{"cannot check it in place: " + reason, false};
    int version = 0;
    if (auto refusal = FindForeignOrDamaged(db.get(), kind, true, version)) return refusal;
    return FindDamagedWal(file);
}

SqliteFileStamp SqliteFileStamp::Of(const fs::path& file) {
    const auto stamp = [](const fs::path& path) {
        Part part;
        std::error_code error;
        part.exists = fs::exists(fs::symlink_status(path, error));
        if (!part.exists) return part;
        part.size = fs::file_size(path, error);
        part.written = fs::last_write_time(path, error);
        return part;
    };
    return {stamp(file), stamp(CompanionOf(file, "-wal"))};
}
