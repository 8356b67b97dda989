#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The environment variables that choose where the store lives, read once so
// the choice can be tested without touching the process environment. An empty
// text means the variable is unset (or set to nothing, which counts the same).
struct DataDirEnvironment {
    std::string dataDir;      // OVELA_DATA_DIR
    std::string xdgDataHome;  // XDG_DATA_HOME
    std::string home;         // HOME

    static DataDirEnvironment FromProcess();
};

// The folder of the game's data. The first that is given wins: `explicitDir`
// (from the command line), OVELA_DATA_DIR, $XDG_DATA_HOME/ovela, ~/.local/share/ovela.
// Empty when none is known; the store then lives in memory.
std::filesystem::path ResolveDataDir(std::string_view explicitDir, const DataDirEnvironment& env);

// As above, with the process's own environment.
std::filesystem::path ResolveDataDir(std::string_view explicitDir);

// The store's file inside `dataDir`; empty when the folder is unknown.
std::filesystem::path StoreFilePath(const std::filesystem::path& dataDir);
