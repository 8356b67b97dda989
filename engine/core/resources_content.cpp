#include "engine/core/resources_content.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#ifndef OVELA_CONTENT_DIR
#error "engine/CMakeLists.txt defines OVELA_CONTENT_DIR as the source tree's content folder"
#endif

namespace {

// The content of an installed game, found from the program's own path so an
// install moved to another prefix (or unpacked anywhere) still finds it.
std::filesystem::path InstalledContentDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::filesystem::path content =
        program.parent_path().parent_path() / "share" / "ovela" / "content";
    return std::filesystem::is_directory(content, error) ? content : std::filesystem::path();
}

std::filesystem::path& ChosenContentDirectory() {
    static std::filesystem::path chosen;
    return chosen;
}

}  // namespace

void SetContentDirectory(std::filesystem::path folder) {
    ChosenContentDirectory() = std::move(folder);
}

std::filesystem::path ContentDirectory() {
    if (!ChosenContentDirectory().empty()) return ChosenContentDirectory();
    if (const char* overridden = std::getenv("OVELA_CONTENT_DIR"); overridden && *overridden) {
        return overridden;
    }
    // The program does not move while it runs: look once.
    static const std::filesystem::path installed = InstalledContentDirectory();
    if (!installed.empty()) return installed;
    return OVELA_CONTENT_DIR;
}

bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == ' ' || c == '.' ||
                             c == '/' || c == '-';
        if (!allowed) return false;  // a backslash among them
    }
    return true;
}
