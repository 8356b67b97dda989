/*
 * Gathers settings from JSON files and an override text into one flat map of typed values, then
 * answers typed lookups from it. Sources are read in the order given and a later member replaces
 * an earlier one of the same name, even one of another type, so the overrides win. A lookup
 * returns the caller's fallback when the name is absent, and also warns when the stored type does
 * not fit. The static Settings calls forward to the running engine's system, or return the
 * fallback without one.
 */
#include "engine/services/settings_system.h"

#include "engine/core/engine.h"
#include "engine/core/resources_content.h"
#include "platform/log.h"
#include "platform/settings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace {

using Json = nlohmann::json;

void ReportDamaged(std::string_view origin, std::string_view reason) {
    Log::Error("The settings file ", origin, " is damaged (", reason,
               "); none of its values are used.");
}

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// Called from the lookups, so a mistyped setting is reported each time it is asked for, not once
// at loading.
void WrongType(std::string_view name, const char* expected) {
    Log::Warning("The setting \"", name, "\" is not ", expected, "; the built-in value is used.");
}

const SettingsSystem* Running() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<SettingsSystem>() : nullptr;
}

}  // namespace

SettingsSystem::SettingsSystem(const std::vector<File>& files, std::string_view overrides) {
    for (const File& file : files) ReadFile(file.path, file.optional);
    if (!overrides.empty()) ReadText(overrides, "given by the engine options");
}

void SettingsSystem::ReadFile(const std::filesystem::path& file, bool optional) {
    // An empty path stands for a user folder that could not be found, and is skipped silently even
    // when the file is not optional.
    if (file.empty()) return;
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(file, error)) {
        if (!optional) {
            Log::Warning("The settings file ", Quoted(file),
                         " is missing; built-in values are used.");
        }
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail state without end-of-file, so it is caught here.
    if (!in.good() && !in.eof()) {
        ReportDamaged(Quoted(file), "it cannot be read");
        return;
    }
    ReadText(text, Quoted(file));
}

void SettingsSystem::ReadText(std::string_view text, std::string_view origin) {
    Json root;
    try {
        // The whole text is parsed before any member is stored, so a mistake on its last line
        // discards this source entirely while values from earlier sources remain.
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        ReportDamaged(origin, failure.what());
        return;
    }
    if (!root.is_object()) {
        ReportDamaged(origin, "it holds no JSON object");
        return;
    }
    for (const auto& [name, member] : root.items()) {
        if (member.is_boolean()) {
            values_.insert_or_assign(name, Value(member.get<bool>()));
        } else if (member.is_number_integer() && !member.is_number_unsigned()) {
            // The parser marks negative integers as signed and the others as unsigned: -5 arrives
            // here, 5 in the next branch.
            values_.insert_or_assign(name, Value(member.get<std::int64_t>()));
        } else if (member.is_number_unsigned()) {
            const auto number = member.get<std::uint64_t>();
            // 9223372036854775807 still fits and stays whole; one more would overflow the signed
            // type, so it is kept as a double at the cost of exactness.
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                values_.insert_or_assign(name, Value(static_cast<std::int64_t>(number)));
            } else {
                values_.insert_or_assign(name, Value(static_cast<double>(number)));
            }
        } else if (member.is_number_float()) {
            values_.insert_or_assign(name, Value(member.get<double>()));
        } else if (member.is_string()) {
            values_.insert_or_assign(name, Value(member.get<std::string>()));
        } else {
            // Null, arrays and nested objects end here. A value of that name from an earlier
            // source is kept.
            Log::Warning("The setting \"", name, "\" in ", origin,
                         " is not a text, number or true/false; it is ignored.");
        }
    }
}

// The pointer leads into values_, so a later read of the same name changes what it points to.
const SettingsSystem::Value* SettingsSystem::Find(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

std::string SettingsSystem::GetString(std::string_view name, std::string_view fallback) const {
    const Value* value = Find(name);
    if (!value) return std::string(fallback);
    // Numbers and flags are not turned into text: a stored 5 gives the fallback and a warning, not
    // "5".
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    WrongType(name, "a text");
    return std::string(fallback);
}

// Accepts a whole number written either way: 3 and 3.0 both give 3, while 3.5 gives the fallback
// and a warning.
int SettingsSystem::GetInt(std::string_view name, int fallback) const {
    const Value* value = Find(name);
    if (!value) return fallback;
    std::optional<std::int64_t> whole;
    if (const auto* number = std::get_if<std::int64_t>(value)) whole = *number;
    if (const auto* real = std::get_if<double>(value)) {
        // The bound lies just under the 64-bit limit of about 9.22e18, so the cast cannot
        // overflow. Infinity fails the bound and NaN fails the equality.
        if (std::trunc(*real) == *real && std::abs(*real) < 9.0e18)
            whole = static_cast<std::int64_t>(*real);
    }
    // A stored 3000000000 is whole but above the int maximum of 2147483647, so it is refused
    // instead of being cut down.
    if (whole && *whole >= std::numeric_limits<int>::min() &&
        *whole <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*whole);
    }
    WrongType(name, "a whole number in range");
    return fallback;
}

bool SettingsSystem::GetBool(std::string_view name, bool fallback) const {
    const Value* value = Find(name);
    if (!value) return fallback;
    if (const auto* flag = std::get_if<bool>(value)) return *flag;
    WrongType(name, "true or false");
    return fallback;
}

std::filesystem::path UserConfigDirectory(std::string_view xdgConfigHome, std::string_view home) {
    // As with the data folder, a relative XDG_CONFIG_HOME is invalid and ignored.
    if (const std::filesystem::path xdg(xdgConfigHome); xdg.is_absolute()) return xdg / "ovela";
    // Reached also when XDG_CONFIG_HOME is unset, since an empty path is not absolute.
    if (!home.empty()) return std::filesystem::path(home) / ".config" / "ovela";
    return {};
}

std::filesystem::path UserConfigDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    return UserConfigDirectory(xdg ? xdg : "", home ? home : "");
}

std::filesystem::path UserSettingsFile(std::string_view xdgConfigHome, std::string_view home) {
    const std::filesystem::path folder = UserConfigDirectory(xdgConfigHome, home);
    // Empty stays empty, so that no settings.json is picked up from the working directory.
    return folder.empty() ? folder : folder / "settings.json";
}

std::vector<SettingsSystem::File> DefaultSettingsFiles() {
    const std::filesystem::path folder = UserConfigDirectory();
    // The content file is expected, so its absence is logged; the user's file comes second in
    // order to override it, and may be absent.
    return {{ContentDirectory() / "settings.json", false},
            {folder.empty() ? folder : folder / "settings.json", true}};
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) {
    const SettingsSystem* settings = Running();
    return settings ? settings->GetString(name, fallback) : std::string(fallback);
}

int Settings::GetInt(std::string_view name, int fallback) {
    const SettingsSystem* settings = Running();
    return settings ? settings->GetInt(name, fallback) : fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) {
    const SettingsSystem* settings = Running();
    return settings ? settings->GetBool(name, fallback) : fallback;
}

std::unique_ptr<SettingsSystem> MakeSettingsSystem(const EngineOptions& options) {
    std::vector<SettingsSystem::File> files;
    for (const std::filesystem::path& file : options.settingsFiles) files.push_back({file, false});
    // Named files replace the default pair altogether, so the user's own file is then not read.
    if (files.empty()) files = DefaultSettingsFiles();
    return std::make_unique<SettingsSystem>(files, options.settingsOverrides);
}
