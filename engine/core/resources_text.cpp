// Resources::LoadText: authored text files of the content folder, by name.
#include "engine/core/resources_content.h"
#include "engine/services/browser_url.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Reads the bytes as they are: binary mode leaves line endings alone, and an empty file gives an
// empty string, not nullopt.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the resource file \"", file.string(), "\".");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Cannot read the resource file \"", file.string(), "\".");
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
    // Checked before the join below, because operator/ drops its left side when the right one is
    // absolute: "/x" would leave the content folder.
    if (!IsSafeResourceName(name)) {
        Log::Warning("Refused the resource name \"", PrintableForLog(name),
                     "\": names are relative paths of letters, digits, spaces and _ . / -.");
        return std::nullopt;
    }
    const std::filesystem::path base = ContentDirectory() / std::string(name);
    // The first match wins: with both items.json and items.txt present, "items" gives the .json,
    // and a failed read of it does not fall back to the .txt.
    for (const char* extension : {".json", ".txt"}) {
        std::filesystem::path file = base;
        // Appended, not replaced, so "level.1" becomes "level.1.json".
        file += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return ReadWhole(file);
    }
    Log::Debug("No resource \"", name, "\" in ", ContentDirectory().string());
    return std::nullopt;
}
