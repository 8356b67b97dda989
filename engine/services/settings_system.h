#pragma once

#include "engine/core/engine_system.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The settings of the running engine (platform/settings.h): members of JSON
// objects read from files at start-up, each file overriding the ones before it
// member by member. A damaged file is reported once, as an error naming it, and
// its members are ignored; callers then get their built-in defaults.
class SettingsSystem final : public EngineSystem {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    struct File {
        std::filesystem::path path;
        bool optional = false;  // a missing file is silent (the player's own overrides)
    };

    // Reads `files` in order, then the JSON object text `overrides` (may be empty).
    SettingsSystem(const std::vector<File>& files, std::string_view overrides);

    // Reads `file` over the values so far. A missing file is silent when `optional`.
    void ReadFile(const std::filesystem::path& file, bool optional);
    // Reads the JSON object `text` over the values so far; `origin` names it in messages.
    void ReadText(std::string_view text, std::string_view origin);

    std::string GetString(std::string_view name, std::string_view fallback) const;
    int GetInt(std::string_view name, int fallback) const;
    bool GetBool(std::string_view name, bool fallback) const;
    const Value* Find(std::string_view name) const;

private:
    std::map<std::string, Value, std::less<>> values_;
};

// The user's config folder of the game: $XDG_CONFIG_HOME/ovela when that is an
// absolute path, else ~/.config/ovela; empty when neither is known.
std::filesystem::path UserConfigDirectory(std::string_view xdgConfigHome, std::string_view home);
// As above, from the process's environment.
std::filesystem::path UserConfigDirectory();

// The user's settings file: settings.json in UserConfigDirectory; empty when that is.
std::filesystem::path UserSettingsFile(std::string_view xdgConfigHome, std::string_view home);

// The files read at start-up when the engine is given none: the content folder's
// settings.json, then the user's own (found from the process's environment).
std::vector<SettingsSystem::File> DefaultSettingsFiles();

struct EngineOptions;

// The settings an engine starts with: the files named in `options` (else the
// default pair), then its overrides.
std::unique_ptr<SettingsSystem> MakeSettingsSystem(const EngineOptions& options);
