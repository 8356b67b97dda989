#pragma once

#include "content/sea/ocean_table.h"
#include "platform/game_object.h"

namespace WhaleNames {
inline constexpr const char* Whale = "Whale";  // the template every pod is cloned from
}  // namespace WhaleNames

// One whale: a long rounded body with flukes and fins, a blow over its head
// at the surface and blood in the water while it is hurt.
GameObject& BuildWhaleTemplate();

// The ocean's whales: its pods on their waypoint loops, its healing zones and
// the register the whalers take their whales from. Builds nothing for an
// ocean without pods.
void PlaceWhales(const OceanRow& row);
