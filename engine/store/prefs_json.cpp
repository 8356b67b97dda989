#include "platform/prefs.h"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

std::string PrefsToJson(const Prefs& prefs) {
    // nlohmann's object is a std::map, so keys come out sorted like Entries().
    nlohmann::json object = nlohmann::json::object();
    for (Prefs::Entry& entry : prefs.Entries()) {
        std::visit([&](auto& value) { object[entry.key] = std::move(value); }, entry.value);
    }
    // Texts are whatever the game stored; a byte that is not UTF-8 becomes
    // U+FFFD instead of an exception in the middle of a log line.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
