/*
 * Manages one open log file per process, held in openFile. Start closes the file before it, opens
 * and heads the new one, hands it to the log, and prunes old runs last, so the new file counts
 * among those kept. Failures come back as an empty path with a reason, and the log then has no
 * file.
 */
#include "engine/core/log_file.h"

#include "engine/core/log_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::FILE* openFile = nullptr;

// "20260301T120000Z": names that sort in the order the runs started.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Deletes `program`'s oldest log files until `keep` are left. Other files in
// the folder are not the game's to delete.
void DeleteOldRuns(const fs::path& folder, std::string_view program, int keep) {
    const std::string prefix = std::string(program) + "-";
    std::vector<fs::path> runs;
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty range instead of
    // an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".log") && entry.is_regular_file(error))
            runs.push_back(entry.path());
    }
    // The names share a prefix and continue with the UTC stamp, so sorting by name puts the oldest
    // first: of 7 runs with 5 to keep, the first two go.
    std::sort(runs.begin(), runs.end());
    // The comparison keeps the unsigned subtraction from wrapping when there are fewer runs than
    // `keep`.
    const std::size_t excess = runs.size() > std::size_t(keep) ? runs.size() - keep : 0;
    for (std::size_t i = 0; i < excess; ++i) fs::remove(runs[i], error);
}

}  // namespace

namespace LogFile {

fs::path ResolveFolder(std::string_view xdgStateHome, std::string_view home) {
    // An empty path is not absolute either, so an unset variable falls through to `home` just as a
    // relative one does.
    if (const fs::path xdg(xdgStateHome); xdg.is_absolute()) return xdg / "ovela";
    if (!home.empty()) return fs::path(home) / ".local" / "state" / "ovela";
    return {};
}

fs::path ResolveFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // getenv returns null for an unset variable, and a string_view must not be built from null.
    return ResolveFolder(xdg ? xdg : "", home ? home : "");
}

fs::path Start(const fs::path& folder, std::string_view program, std::string_view firstLine,
               std::string& error) {
    Stop();
    if (folder.empty()) {
        error = "neither XDG_STATE_HOME nor HOME is set";
        return {};
    }
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot create \"" + folder.string() + "\": " + failure.message();
        return {};
    }
    // The process id keeps apart two runs that start within the same second.
    fs::path file = folder / (std::string(program) + "-" + UtcStamp() + "-" +
                              std::to_string(::getpid()) + ".log");
    openFile = std::fopen(file.c_str(), "w");
    if (!openFile) {
        error = "cannot write \"" + file.string() + "\": " + std::strerror(errno);
        return {};
    }
    std::fprintf(openFile, "%.*s\n", static_cast<int>(firstLine.size()), firstLine.data());
    std::fflush(openFile);
    Log::SetFileSink(openFile);
    DeleteOldRuns(folder, program, kKeptRuns);
    return file;
}

void Stop() {
    if (!openFile) return;
    // The log lets go of the file before it is closed, so no later line is written through a dead
    // handle.
    Log::SetFileSink(nullptr);
    std::fclose(openFile);
    openFile = nullptr;
}

}  // namespace LogFile
