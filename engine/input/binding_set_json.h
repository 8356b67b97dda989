#pragma once

#include "engine/input/binding_set.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>

// The bindings as the options file keeps them: an object with a member per
// row the player changed, named by the row's id, holding the names of its keys
// and pad inputs: {"Dir": {"keys": ["T"], "pad": ["Pad X"]}}. Rows left at
// their defaults are not written, so a later game's new defaults reach them.

// Reads `bindings` over the defaults. A member that is damaged (not an object,
// a name that is no key or input, too many, taken by another row) keeps its
// row's default and is named in a warning with `file`; an unknown row is left
// for a newer game.
BindingSet ReadBindings(const nlohmann::json& bindings, const std::filesystem::path& file);
nlohmann::json WriteBindings(const BindingSet& bindings);
