// Font::Load: the system's TrueType fonts, DejaVu in the Debian packages.
#include "engine/core/resources_content.h"
#include "engine/services/browser_url.h"
#include "platform/log.h"
#include "platform/ui.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

}  // namespace

std::optional<Font> Font::Load(std::string_view name) {
    // Checked before the path is built, because joining an absolute name with operator/ would
    // discard kFontFolder.
    if (!IsSafeResourceName(name)) {
        Log::Warning("Refused the font name \"", PrintableForLog(name), "\".");
        return std::nullopt;
    }
    std::filesystem::path file = std::filesystem::path(kFontFolder) / std::string(name);
    file += ".ttf";
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so it ends
    // like a missing font: nullopt, with nothing logged.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return Font{std::string(name), file.string()};
}
