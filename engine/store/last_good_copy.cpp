#include "engine/store/last_good_copy.h"

#include "engine/store/sqlite_file_check.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Puts what was written to `path` on the disk: a copy that a power cut could
// leave half there is no last good copy.
bool SyncToDisk(const fs::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

std::string LocalText(std::time_t seconds, const char* format) {
    std::tm fields{};
    if (!::localtime_r(&seconds, &fields)) return "?";
    char text[32];
    return std::strftime(text, sizeof text, format, &fields) ? text : "?";
}

// The file's own modification time through stat: the standard library's
// file clock cannot be turned into calendar time by every library we build with.
std::string ModifiedAt(const fs::path& file) {
    struct ::stat status {};
    if (::stat(file.c_str(), &status) != 0) return "?";
    return LocalText(status.st_mtime, "%Y-%m-%d %H:%M");
}

// "<file>.damaged-20260302-141500", with a number after it should two refusals share a second.
fs::path DatedName(const fs::path& file) {
    const std::string stem =
        file.string() + ".damaged-" + LocalText(std::time(nullptr), "%Y%m%d-%H%M%S");
    fs::path name = stem;
    std::error_code error;
    for (int n = 2; fs::exists(fs::symlink_status(name, error)); ++n) {
        name = stem + "-" + std::to_string(n);
    }
    return name;
}

struct Move {
    fs::path from, to;
};

// Moves each of `moves` in order; on a failure puts back what was moved.
bool MoveAll(const std::vector<Move>& moves, std::string& failure) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        std::error_code error;
        fs::rename(moves[i].from, moves[i].to, error);
        if (!error) continue;
        failure = "cannot move " + QuotedPath(moves[i].from) + " aside: " + error.message();
        while (i-- > 0) fs::rename(moves[i].to, moves[i].from, error);
        return false;
    }
    return true;
}

}  // namespace

fs::path LastGoodCopyPath(const fs::path& file) { return fs::path(file.string() + ".bak"); }

bool WriteLastGoodCopy(sqlite3* db, const GameDatabaseKind& kind) {
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name) return false;
    const fs::path file = name;
    const fs::path copy = LastGoodCopyPath(file);
    const fs::path fresh = fs::path(copy.string() + ".new");
    std::error_code error;
    fs::remove(fresh, error);  // what a kill in the middle of the last copy left

    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase target(raw);
    // The new file is renamed into place only once whole, so it needs no journal of its own.
    if (code == SQLITE_OK) {
        code = sqlite3_exec(target.get(), "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", db, "main");
        if (backup) {
            code = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (code == SQLITE_DONE) code = SQLITE_OK;
        } else {
            code = sqlite3_errcode(target.get());
        }
    }
    std::string failure = code == SQLITE_OK ? "" : SqliteWriteFailure(target.get());
    target.reset();
    if (failure.empty() && !SyncToDisk(fresh, O_RDONLY)) failure = "it could not be synced";
    if (failure.empty()) {
        fs::rename(fresh, copy, error);
        if (error) failure = error.message();
    }
    if (!failure.empty()) {
        fs::remove(fresh, error);
        Log::Warning("Cannot write the last good copy ", QuotedPath(copy), " of the ", kind.what,
                     " (", failure, "); the copy written before, if any, is kept.");
        return false;
    }
    SyncToDisk(copy.parent_path().empty() ? fs::path(".") : copy.parent_path(), O_RDONLY);
    return true;
}

std::optional<RestoredCopy> RestoreLastGoodCopy(const fs::path& file, const GameDatabaseKind& kind,
                                                std::string_view reason) {
    const fs::path copy = LastGoodCopyPath(file);
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(copy, error))) return std::nullopt;
    if (auto refusal = FindReasonToRefuse(copy, kind, false)) {
        Log::Error("The last good copy ", QuotedPath(copy), " of the ", kind.what,
                   " cannot be used either (", refusal->reason, ").");
        return std::nullopt;
    }
    RestoredCopy restored{ModifiedAt(copy), DatedName(file)};
    // The journal files first, the database last: a journal left beside the
    // copy would be read into it as if it were the copy's own.
    std::vector<Move> moves;
    for (const char* suffix : kSqliteCompanionSuffixes) {
        const fs::path companion = CompanionOf(file, suffix);
        if (fs::exists(fs::symlink_status(companion, error))) {
            moves.push_back({companion, CompanionOf(restored.damagedKeptAs, suffix)});
        }
    }
    if (fs::exists(fs::symlink_status(file, error)))
        moves.push_back({file, restored.damagedKeptAs});
    std::string failure;
    if (!MoveAll(moves, failure)) {
        Log::Error("Cannot put the last good copy in place of the ", kind.what, " ",
                   QuotedPath(file), " (", failure, ").");
        return std::nullopt;
    }
    const fs::path incoming = fs::path(file.string() + ".restoring");
    fs::copy_file(copy, incoming, fs::copy_options::overwrite_existing, error);
    if (!error && !SyncToDisk(incoming, O_RDONLY))
        error = std::make_error_code(std::errc::io_error);
    if (!error) fs::rename(incoming, file, error);
    if (error) {
        const std::string why = error.message();
        fs::remove(incoming, error);
        std::vector<Move> back;
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) back.push_back({it->to, it->from});
        MoveAll(back, failure);
        Log::Error("Cannot put the last good copy in place of the ", kind.what, " ",
                   QuotedPath(file), " (", why, ").");
        return std::nullopt;
    }
    SyncToDisk(file.parent_path().empty() ? fs::path(".") : file.parent_path(), O_RDONLY);
    Log::Error("The ", kind.what, " ", QuotedPath(file), " was refused (", reason,
               "); it was moved to ", QuotedPath(restored.damagedKeptAs),
               " and restored from its last good copy of ", restored.madeAt,
               ": what was played after that copy is lost.");
    return restored;
}
