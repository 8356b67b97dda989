#pragma once

#include <string>
#include <string_view>

// Values the game reads at start-up from content/settings.json, overridden
// member by member by settings.json in the user's config directory
// ($XDG_CONFIG_HOME/ovela/, else ~/.config/ovela/). The caller supplies the
// built-in default, used when neither file sets the value (or a file is damaged).
class Settings {
public:
    static std::string GetString(std::string_view name, std::string_view fallback);
    static int GetInt(std::string_view name, int fallback);
    static bool GetBool(std::string_view name, bool fallback);
};
