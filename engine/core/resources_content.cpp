#include "engine/core/resources_content.h"

#include <cstdlib>

#ifndef OVELA_CONTENT_DIR
#error "engine/CMakeLists.txt defines OVELA_CONTENT_DIR as the source tree's content folder"
#endif

std::filesystem::path ContentDirectory() {
    if (const char* overridden = std::getenv("OVELA_CONTENT_DIR"); overridden && *overridden) {
        return overridden;
    }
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
