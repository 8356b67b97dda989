#pragma once

#include "platform/game_object.h"

namespace WhalerNames {
inline constexpr const char* Whaler = "Whaler";
}  // namespace WhalerNames

// The whaling company's catcher in rust red: a hull with a harpoon crane at
// the bow, its rope drawn from the muzzle, and an anchor at the stern where a
// caught whale hangs. The spawner clones it at the ocean's spawn points and
// gives it its route.
//
// Component order on its root is a rule, not a habit: the gun's controller
// hears the sight's lock before the gun, so a whale the gun turns down is
// not kept as the controller's target; the score is booked before the
// whaler lets its whales go.
GameObject& BuildWhalerTemplate();
