#pragma once

#include "management/region.h"

// A land region of the map, where the rival opens branches and the player runs
// operations. Its statistics and operations arrive with the map.
class Land : public Region {};
