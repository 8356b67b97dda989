#pragma once

#include "platform/game_object.h"

namespace WhalerNames {
inline constexpr const char* Whaler = "Whaler";
}  // namespace WhalerNames

// The whaling company's catcher in rust red: a hull with a harpoon crane at
// the bow, its rope drawn from the muzzle, and an anchor at the stern where a
// caught whale hangs. The spawner clones it at the ocean's spawn points and
// gives it its route. The order of the components on its root is a rule
// (see the template's start-up order).
GameObject& BuildWhalerTemplate();
