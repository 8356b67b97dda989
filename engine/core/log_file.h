#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The game's log files: one per run, so a player can send the log of the run
// that went wrong, and only the last few, so they never pile up.
namespace LogFile {

inline constexpr int kKeptRuns = 5;

// The folder of the log files: $XDG_STATE_HOME/ovela, else ~/.local/state/ovela
// (the XDG base directory rules: logs are state, not data the player keeps).
// A relative XDG_STATE_HOME is ignored, as those rules say. Empty when neither
// is known.
std::filesystem::path ResolveFolder(std::string_view xdgStateHome, std::string_view home);
std::filesystem::path ResolveFolder();  // from the process's environment

// Opens a new file for this run in `folder`, named `program`-<UTC time>-<pid>.log,
// writes `firstLine` into it and deletes the oldest of `program`'s files until
// kKeptRuns are left. From then on every line the log prints also goes to it.
// Returns the file; on failure returns an empty path and puts the reason in
// `error`: the game runs on without a file.
std::filesystem::path Start(const std::filesystem::path& folder, std::string_view program,
                            std::string_view firstLine, std::string& error);

// Closes the file (tests start several in one process).
void Stop();

}  // namespace LogFile
