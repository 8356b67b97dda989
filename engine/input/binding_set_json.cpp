/*
 * Turns bindings into JSON and back, storing just the rows that differ from their defaults.
 * Reading starts from the defaults, lays each well-formed entry over its row, then resets rows
 * that clash until the set is free of conflicts among the rows read. A damaged entry costs only
 * its own row and logs a warning.
 */
#include "engine/input/binding_set_json.h"

#include "platform/log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using Json = nlohmann::json;

// Fills `places` from the array `member`; false when it is damaged.
template <class T, std::size_t N, std::size_t M>
bool ReadPlaces(const Json& entry, const char* name, const std::array<std::string_view, M>& names,
                std::array<T, N>& places) {
    const auto member = entry.find(name);
    if (member == entry.end()) return true;  // this device keeps its default
    // The size limit keeps the writes to places[used++] inside the array.
    if (!member->is_array() || member->size() > N) return false;
    // Clears the defaults first, so a one-name list leaves the second place unused and an empty
    // list unbinds the device.
    places.fill(T::Count);
    std::size_t used = 0;
    for (const Json& item : *member) {
        if (!item.is_string()) return false;
        const std::optional<T> input = FindNamed<T>(names, item.get<std::string>());
        if (!input) return false;
        places[used++] = *input;
    }
    return true;
}

void Damaged(const std::filesystem::path& file, std::string_view id, std::string_view why) {
    Log::Warning("The binding \"", id, "\" in \"", file.string(), "\" ", why,
                 "; its default is used.");
}

template <class T, std::size_t N>
Json Names(const std::array<T, N>& places) {
    Json out = Json::array();
    for (const T input : places) {
        if (input != T::Count) out.push_back(std::string(NameOf(input)));
    }
    return out;
}

}  // namespace

BindingSet ReadBindings(const Json& bindings, const std::filesystem::path& file) {
    BindingSet set = BindingSet::Defaults();
    if (!bindings.is_object()) {
        Log::Warning("The bindings in \"", file.string(),
                     "\" are not a JSON object; the default bindings are used.");
        return set;
    }
    const auto definitions = ControlRowDefinitions();
    std::array<bool, kControlRowCount> read{};
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const std::string_view id = definitions[i].row.id;
        const auto entry = bindings.find(std::string(id));
        if (entry == bindings.end()) continue;
        // Filled as a local copy, so an entry that fails halfway, say with good keys but a bad pad
        // name, leaves the set untouched.
        RowBinding row = definitions[i].defaults;
        if (!entry->is_object() || !ReadPlaces(*entry, "keys", kKeyNames, row.keys) ||
            !ReadPlaces(*entry, "pad", kPadNames, row.pads)) {
            Damaged(file, id, "names no key or pad input this game knows");
            continue;
        }
        set.SetRow(i, row);
        read[i] = true;
    }
    // A row that shares an input goes back to its default, which may in turn
    // clash with another row read: repeat until none does. The defaults never
    // clash among themselves, so this ends.
    for (bool reset = true; reset;) {
        reset = false;
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            if (!read[i] || !set.Conflicts(i)) continue;
            set.ResetRow(i);
            // Clearing the flag means a row is reset at most once, which bounds the passes. If
            // rows 0 and 2 were both read with E, row 0 is reset first, and row 2 keeps E unless
            // it still clashes.
            read[i] = false;
            reset = true;
            Damaged(file, definitions[i].row.id,
                    "takes an input another control of its context has");
        }
    }
    return set;
}

Json WriteBindings(const BindingSet& bindings) {
    Json out = Json::object();
    const auto definitions = ControlRowDefinitions();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const RowBinding& row = bindings.row(i);
        if (row == definitions[i].defaults) continue;
        // Both devices are written even if one differs: a missing member would read back as the
        // default, while an empty array keeps a device unbound.
        out[std::string(definitions[i].row.id)] = {{"keys", Names(row.keys)},
                                                   {"pad", Names(row.pads)}};
    }
    return out;
}
