#include "engine/store/data_dir.h"

#include <cstdlib>

namespace {

constexpr const char* kStoreFileName = "progress.sqlite";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DataDirEnvironment DataDirEnvironment::FromProcess() {
    return {Variable("OVELA_DATA_DIR"), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::filesystem::path ResolveDataDir(std::string_view explicitDir, const DataDirEnvironment& env) {
    if (!explicitDir.empty()) return std::filesystem::path(explicitDir);
    if (!env.dataDir.empty()) return std::filesystem::path(env.dataDir);
    // The XDG base directory rules say a relative XDG_DATA_HOME is invalid and
    // must be ignored, so a stray value cannot scatter saves over working folders.
    if (const std::filesystem::path xdg(env.xdgDataHome); xdg.is_absolute()) return xdg / "ovela";
    if (!env.home.empty()) return std::filesystem::path(env.home) / ".local" / "share" / "ovela";
    return {};
}

std::filesystem::path ResolveDataDir(std::string_view explicitDir) {
    return ResolveDataDir(explicitDir, DataDirEnvironment::FromProcess());
}

std::filesystem::path StoreFilePath(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return {};
    return dataDir / kStoreFileName;
}
